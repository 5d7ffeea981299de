// File utilities: asset lookup through the search paths and the writable directory.
//
// Depends on the C file API (an existence test opens the file, as the game's own
// checks do) and std::filesystem for creating the writable directory.
#include "engine/files.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

bool isAbsolute(const std::string& name) { return !name.empty() && name.front() == '/'; }

std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    return directory;
}

// A readable regular file: it opens for reading and is not a directory (a
// directory opens on Linux but cannot be read).
bool opensAsFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    struct stat st {};
    bool regular = ::fstat(fileno(f), &st) == 0 && !S_ISDIR(st.st_mode);
    std::fclose(f);
    return regular;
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
    if (isAbsolute(name)) return opensAsFile(name) ? name : std::string();
    // With no search path configured a relative name is taken from the working directory.
    if (searchPaths_.empty()) return opensAsFile(name) ? name : std::string();
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (opensAsFile(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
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
