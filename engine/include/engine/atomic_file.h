// Writing a file so that a crash, a kill or a full disk at any moment leaves
// either the previous complete file or the new complete one, never a torn one,
// and so that nothing already in the folder can redirect or block the write.
//
// The new contents go to a temporary file beside the target (same folder, so
// the rename stays on one file system) under a name no one else uses, made
// exclusively (O_CREAT | O_EXCL) without following a link and without waiting
// on whatever might sit there: a named pipe, a link to a file elsewhere or a
// file of an earlier crash under that name only makes the write pick the next
// name. The file is flushed and synced to disk, then renamed over the target
// (a link or a pipe at the target's own name is replaced, never written
// through), and the folder is synced so that the rename itself survives a
// power cut. A failing step removes the temporary file and leaves the target
// as it was.
//
// Temporary files of earlier writes that a crash or a kill left behind are
// removed by the next write of the same target, by name only: they are never
// opened, and anything under such a name that is not a regular file (a pipe,
// a link, a folder) is left where it is.
//
// Each write traces "store PATH" before it touches the disk and "store-done
// PATH" once the target is the new file, so that a test which kills the game
// can tell whether the kill came before, during or after a write.
//
// Every file the game stores goes through here. Game thread or any thread.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Image;

// The steps of an atomic write, in order.
enum class AtomicWriteStep {
    TempWritten,   // the temporary file holds the new contents (flushed)
    TempSynced,    // ... is on disk and closed
    Renamed,       // the target is the new file
    FolderSynced,  // the rename is on disk
};

// Called after each step with the temporary file's path; returning false stops
// the write right there as a kill would, cleaning nothing up (tests use it to
// interrupt a write).
using AtomicWriteProbe = std::function<bool(AtomicWriteStep step, const std::string& tempPath)>;

// Writes the complete contents into the open temporary file (binary, at its
// start) and says whether it did; the routine flushes, syncs and closes it.
using AtomicWriter = std::function<bool(std::FILE* file)>;

// Writes path through write. False (logged, target left unchanged) when any
// step fails or the probe stops the write.
bool writeFileAtomically(const std::string& path, const AtomicWriter& write, const AtomicWriteProbe& probe = {});

// The bytes as the whole file.
bool writeBytesAtomically(const std::string& path, std::string_view bytes, const AtomicWriteProbe& probe = {});

// The image as a PNG (RGBA, or RGB when withAlpha is false).
bool savePngAtomically(const Image& image, const std::string& path, bool withAlpha,
                       const AtomicWriteProbe& probe = {});

// Whether fileName (a name in the target's folder, no folder part) is one of
// the temporary files a write of the file targetName makes or once made:
// "NAME.<unique>.tmp", and the fixed "NAME.tmp" and "NAME.part" of earlier
// versions of the game.
bool isAtomicTempName(std::string_view fileName, std::string_view targetName);

// The temporary name the next write (of any file, from any thread) tries first
// for path; a write that finds that name taken tries the following ones.
// Tests put things in its way.
std::string nextAtomicTempPath(const std::string& path);

}  // namespace engine
