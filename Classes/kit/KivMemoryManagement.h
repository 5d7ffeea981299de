// The texture cache under the kit's names: dropping pictures a screen no longer
// needs, and reporting what the cache holds.
#pragma once

#include <string>

class KivMemoryManagement {
public:
    KivMemoryManagement() = delete;

    static void releaseAllImageCatch();
    // Only textures that no node uses any more.
    static void releaseUnusedImageCatch();
    static void releaseImageCatchForName(const std::string& file);
    // One log line per cached texture and a total.
    static void fetchImageCatchMemory();
};
