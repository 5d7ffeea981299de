// Writing a file so that a crash, a kill or a full disk at any moment leaves
// either the previous complete file or the new complete one, never a torn one.
//
// The new contents go to a temporary file beside the target (same folder, so
// the rename stays on one file system), which is flushed and synced to disk,
// then renamed over the target, and the folder is synced so that the rename
// itself survives a power cut. A failing step removes the temporary file and
// leaves the target as it was. Game thread or any thread (no shared state).
//
// Each write traces "store PATH" before it touches the disk and "store-done
// PATH" once the target is the new file, so that a test which kills the game
// can tell whether the kill came before, during or after a write.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Image;

// The steps of an atomic write, in order.
enum class AtomicWriteStep {
    TempWritten,   // the temporary file holds the new contents (flushed, closed)
    TempSynced,    // ... and is on disk
    Renamed,       // the target is the new file
    FolderSynced,  // the rename is on disk
};

// Called after each step; returning false stops the write right there as a
// kill would, cleaning nothing up (tests use it to interrupt a write).
using AtomicWriteProbe = std::function<bool(AtomicWriteStep)>;

// The temporary file a write to path uses: path + ".part".
std::string atomicTempPath(const std::string& path);

// Writes path through writeTemp, which must write the complete contents to
// the file it is given and say whether it did. False (logged, target left
// unchanged) when any step fails or the probe stops the write.
bool writeFileAtomically(const std::string& path, const std::function<bool(const std::string& tempPath)>& writeTemp,
                         const AtomicWriteProbe& probe = {});

// The image as a PNG (RGBA, or RGB when withAlpha is false), written atomically.
bool savePngAtomically(const Image& image, const std::string& path, bool withAlpha,
                       const AtomicWriteProbe& probe = {});

}  // namespace engine
