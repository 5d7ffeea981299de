// File utilities: asset lookup through the search paths and the writable directory.
//
// Depends on POSIX file calls (only regular files are taken: an existence test
// checks the kind, then opens the file, as the game's own checks do) and
// std::filesystem for creating the writable directory.
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

bool isAbsolute(const std::string& name) { return !name.empty() && name.front() == '/'; }

std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    return directory;
}

// What a path holds, without opening it: opening a named pipe would wait for
// a writer, and a device (a link to /dev/zero) reads without end.
enum class Kind { Missing, Regular, Other };

Kind kindOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

// A regular file that opens for reading.
bool opensAsFile(const std::string& path) {
    if (kindOf(path) != Kind::Regular) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Each refused path is logged the first time only: the game asks for the same
// picture again and again.
void logRefusedOnce(const std::string& path, const char* why) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!logged.insert(path).second) return;
    }
    logWarning("file %s not used: %s", path.c_str(), why);
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> directories) {
    for (auto& d : directories) d = withSlash(std::move(d));
    searchPaths_ = std::move(directories);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    // A candidate that is there but is no regular file (a folder, a pipe, a
    // device) is passed over for the next search path: the placeholder.
    auto usable = [](const std::string& path) {
        const Kind kind = kindOf(path);
        if (kind == Kind::Other) logRefusedOnce(path, "not a regular file");
        return kind == Kind::Regular && opensAsFile(path);
    };
    if (isAbsolute(name)) return usable(name) ? name : std::string();
    // With no search path configured a relative name is taken from the working directory.
    if (searchPaths_.empty()) return usable(name) ? name : std::string();
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (usable(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::string reason;
    std::optional<std::string> data = readRegularFile(path, kMaxFileBytes, &reason);
    if (!data) logRefusedOnce(path, reason.c_str());
    return data;
}

std::optional<std::string> FileUtils::readRegularFile(const std::string& path, std::size_t limit, std::string* reason) {
    auto fail = [reason](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    // Non-blocking, so that a pipe put in the file's place does not hold us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        ::close(fd);
        return fail("larger than " + std::to_string(limit) + " bytes");
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(std::strerror(error));
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (data.size() > limit) {
            ::close(fd);
            return fail("larger than " + std::to_string(limit) + " bytes");
        }
    }
    ::close(fd);
    return data;
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = withSlash(directory);
    if (writablePath_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(writablePath_, error);
    if (error) logWarning("cannot create the writable directory %s: %s", writablePath_.c_str(), error.message().c_str());
}

}  // namespace engine
