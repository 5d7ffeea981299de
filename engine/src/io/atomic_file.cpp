// Atomic file writes: temporary file, fsync, rename, fsync of the folder.
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/image.h"
#include "engine/log.h"

namespace engine {

namespace {

// fsync of an existing file or folder by path.
bool syncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    const bool ok = rc == 0;
    ::close(fd);
    return ok;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string atomicTempPath(const std::string& path) { return path + ".part"; }

bool writeFileAtomically(const std::string& path, const std::function<bool(const std::string& tempPath)>& writeTemp,
                         const AtomicWriteProbe& probe) {
    if (path.empty() || !writeTemp) return false;
    const std::string temp = atomicTempPath(path);
    auto fail = [&](const char* what) {
        const int error = errno;
        std::remove(temp.c_str());
        logError("atomic write: %s \"%s\" failed: %s", what, path.c_str(), error ? std::strerror(error) : "no reason given");
        return false;
    };
    auto stopped = [&](AtomicWriteStep step) { return probe && !probe(step); };

    traceEvent("store", path);
    errno = 0;
    if (!writeTemp(temp)) return fail("writing");
    if (stopped(AtomicWriteStep::TempWritten)) return false;
    // Contents on disk before the name points at them: otherwise a power cut
    // after the rename could leave the new name on an empty file.
    errno = 0;
    if (!syncPath(temp, O_RDONLY)) return fail("syncing");
    if (stopped(AtomicWriteStep::TempSynced)) return false;
    errno = 0;
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("renaming into");
    traceEvent("store-done", path);
    if (stopped(AtomicWriteStep::Renamed)) return false;
    // The new file is complete and in place; a folder that cannot be synced
    // (some file systems refuse) only makes the rename less durable.
    if (!syncPath(folderOf(path), O_RDONLY | O_DIRECTORY))
        logWarning("atomic write: cannot sync the folder of \"%s\"", path.c_str());
    if (stopped(AtomicWriteStep::FolderSynced)) return false;
    return true;
}

bool savePngAtomically(const Image& image, const std::string& path, bool withAlpha, const AtomicWriteProbe& probe) {
    if (image.empty()) {
        logError("atomic write: no picture to write to \"%s\"", path.c_str());
        return false;
    }
    return writeFileAtomically(
        path, [&](const std::string& temp) { return image.savePng(temp, withAlpha); }, probe);
}

}  // namespace engine
