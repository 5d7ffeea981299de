// File utilities: asset search paths, the writable directory, whole-file reads.
//
// Asset names are looked up in the search paths in order; the art folder that
// holds a user's real art comes first, the generated placeholder set after it.
// Absolute paths are used as they are. Game thread only for configuration;
// lookups are safe from any thread once configured.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    void setSearchPaths(std::vector<std::string> directories);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Whole-file reads stop here: no file of the game comes near it, and a
    // file dropped into the art folder must not take all the memory.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Full path of the first match that is a readable regular file, or "" when
    // none is. A match that is something else (a folder, a pipe, a device) is
    // logged once and passed over, so the next search path's file is used.
    std::string fullPathForFilename(const std::string& name) const;
    // True when the name resolves to a readable file (opens it to check).
    bool isFileExist(const std::string& name) const;
    // Contents of the resolved file; nullopt when missing or unreadable, or
    // (logged once) larger than kMaxFileBytes.
    std::optional<std::string> getFileData(const std::string& name) const;
    // Contents of the file at the path when it is a regular file of at most
    // limit bytes; otherwise nullopt and, when asked, the reason ("not a
    // regular file", "larger than N bytes", or the system's error text, such
    // as "Is a directory").
    // Never waits on a pipe.
    static std::optional<std::string> readRegularFile(const std::string& path, std::size_t limit,
                                                      std::string* reason = nullptr);

    // Writable directory, always ending in '/'. Created on first set.
    void setWritablePath(const std::string& directory);
    const std::string& writablePath() const { return writablePath_; }

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
