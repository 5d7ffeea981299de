// Atomic file writes: an exclusive temporary file, fsync, rename, fsync of the
// folder; stale temporary files of earlier writes removed by name.
#include "engine/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "engine/image.h"
#include "engine/log.h"
#include "io/atomic_write_notes.h"

namespace engine {

namespace {

// The notes of this thread's writes are kept here while a keeper lives.
thread_local KeptAtomicWriteNotes* tKeeper = nullptr;

void noteLog(LogLevel level, std::string text) {
    AtomicWriteNote note;
    note.level = level;
    note.text = std::move(text);
    noteAtomicWrite(std::move(note));
}

void noteTrace(const char* kind, const std::string& path) {
    AtomicWriteNote note;
    note.traced = true;
    note.kind = kind;
    note.text = path;
    noteAtomicWrite(std::move(note));
}

// Names a write tries before it gives up on a folder that holds all of them.
constexpr int kNameAttempts = 64;

constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kOldPngSuffix = ".part";  // the fixed name earlier versions used for pictures

// Serial of the next temporary name, for the whole process.
std::atomic<unsigned> gNextSerial{0};

// Temporary files of writes going on in this process: not stale, whatever
// their names say.
std::mutex gInFlightMutex;
std::set<std::string> gInFlight;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string tempPathFor(const std::string& path, unsigned serial) {
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(serial) + std::string(kTempSuffix);
}

void setInFlight(const std::string& temp, bool inFlight) {
    std::lock_guard<std::mutex> lock(gInFlightMutex);
    if (inFlight) gInFlight.insert(temp);
    else gInFlight.erase(temp);
}

bool isInFlight(const std::string& temp) {
    std::lock_guard<std::mutex> lock(gInFlightMutex);
    return gInFlight.count(temp) != 0;
}

// Removes the regular files that earlier writes of path left under temporary
// names; looks at each with lstat only, so nothing is opened or followed.
void removeStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path), name = nameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;  // the write itself says what is wrong with the folder
    while (const dirent* entry = ::readdir(dir)) {
        if (!isAtomicTempName(entry->d_name, name)) continue;
        const std::string stale = folder + "/" + entry->d_name;
        struct stat info {};
        if (isInFlight(stale) || ::lstat(stale.c_str(), &info) != 0) continue;
        if (!S_ISREG(info.st_mode)) {
            noteLog(LogLevel::Info, formatString("atomic write: \"%s\" is not a regular file; left alone", stale.c_str()));
            continue;
        }
        ::unlink(stale.c_str());
    }
    ::closedir(dir);
}

// A new, empty, regular temporary file beside path, open for writing; its
// path in temp. Null (errno set) when none can be made.
std::FILE* createTemp(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temp = tempPathFor(path, gNextSerial++);
        // O_EXCL: never an existing file, and never through a link at the
        // name; O_NONBLOCK: whatever is there cannot hold the open.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST || errno == ELOOP) continue;  // taken: the next name
            return nullptr;
        }
        setInFlight(temp, true);
        struct stat info {};
        std::FILE* file = nullptr;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) file = ::fdopen(fd, "wb");
        if (file) return file;
        const int error = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(fd);
        ::unlink(temp.c_str());
        setInFlight(temp, false);
        errno = error;
        return nullptr;
    }
    errno = EEXIST;
    return nullptr;
}

bool syncFile(std::FILE* file) {
    int rc;
    do {
        rc = ::fsync(::fileno(file));
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

void syncFolder(const std::string& path) {
    // A folder that cannot be synced (some file systems refuse) only makes
    // the rename less durable.
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && ::fsync(fd) == 0) {
        ::close(fd);
        return;
    }
    if (fd >= 0) ::close(fd);
    noteLog(LogLevel::Warning, formatString("atomic write: cannot sync the folder of \"%s\"", path.c_str()));
}

}  // namespace

KeptAtomicWriteNotes::KeptAtomicWriteNotes() : outer_(tKeeper) { tKeeper = this; }

KeptAtomicWriteNotes::~KeptAtomicWriteNotes() { tKeeper = outer_; }

void noteAtomicWrite(AtomicWriteNote note) {
    if (tKeeper) {
        tKeeper->notes_.push_back(std::move(note));
        return;
    }
    replayAtomicWriteNotes({note});
}

void replayAtomicWriteNotes(const std::vector<AtomicWriteNote>& notes) {
    for (const AtomicWriteNote& note : notes) {
        if (note.traced) traceEvent(note.kind, note.text);
        else logMessage(note.level, note.text);
    }
}

bool isAtomicTempName(std::string_view fileName, std::string_view targetName) {
    if (targetName.empty() || fileName.size() <= targetName.size() + 1 || fileName.substr(0, targetName.size()) != targetName ||
        fileName[targetName.size()] != '.')
        return false;
    const std::string_view rest = fileName.substr(targetName.size());
    if (rest == kOldPngSuffix) return true;
    return rest.size() >= kTempSuffix.size() && rest.substr(rest.size() - kTempSuffix.size()) == kTempSuffix;
}

std::string nextAtomicTempPath(const std::string& path) { return tempPathFor(path, gNextSerial.load()); }

bool writeFileAtomically(const std::string& path, const AtomicWriter& write, const AtomicWriteProbe& probe) {
    if (path.empty() || !write) return false;
    if (!tKeeper) noteTrace("store", path);  // a keeper traced it when it started the write
    removeStaleTemporaries(path);
    std::string temp;
    std::FILE* file = createTemp(path, temp);
    if (!file) {
        noteLog(LogLevel::Error, formatString("atomic write: cannot make a temporary file for \"%s\": %s", path.c_str(),
                                              std::strerror(errno)));
        return false;
    }
    auto fail = [&](const char* what) {
        const int error = errno;
        if (file) std::fclose(file);
        ::unlink(temp.c_str());
        setInFlight(temp, false);
        noteLog(LogLevel::Error, formatString("atomic write: %s \"%s\" failed: %s", what, path.c_str(),
                                              error ? std::strerror(error) : "no reason given"));
        return false;
    };
    // Stopped as by a kill: the temporary file stays as it is.
    auto stopped = [&](AtomicWriteStep step) {
        if (!probe || probe(step, temp)) return false;
        if (file) std::fclose(file);
        setInFlight(temp, false);
        return true;
    };

    errno = 0;
    if (!write(file) || std::fflush(file) != 0 || std::ferror(file)) return fail("writing");
    if (stopped(AtomicWriteStep::TempWritten)) return false;
    // Contents on disk before the name points at them: otherwise a power cut
    // after the rename could leave the new name on an empty file.
    errno = 0;
    if (!syncFile(file)) return fail("syncing");
    const int closed = std::fclose(file);
    file = nullptr;
    if (closed != 0) return fail("closing");
    if (stopped(AtomicWriteStep::TempSynced)) return false;
    errno = 0;
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("renaming into");
    setInFlight(temp, false);
    noteTrace("store-done", path);
    if (probe && !probe(AtomicWriteStep::Renamed, temp)) return false;
    syncFolder(path);
    if (probe && !probe(AtomicWriteStep::FolderSynced, temp)) return false;
    return true;
}

bool writeBytesAtomically(const std::string& path, std::string_view bytes, const AtomicWriteProbe& probe) {
    return writeFileAtomically(
        path, [bytes](std::FILE* file) { return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
        probe);
}

bool savePngAtomically(const Image& image, const std::string& path, bool withAlpha, const AtomicWriteProbe& probe) {
    if (image.empty()) {
        noteLog(LogLevel::Error, formatString("atomic write: no picture to write to \"%s\"", path.c_str()));
        return false;
    }
    return writeFileAtomically(path, [&](std::FILE* file) { return image.writePng(file, withAlpha); }, probe);
}

}  // namespace engine
