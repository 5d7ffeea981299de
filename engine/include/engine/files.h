// File utilities: asset search paths, the writable directory, whole-file reads.
//
// Asset names are looked up in the search paths in order; the art folder that
// holds a user's real art comes first, the generated placeholder set after it.
// Absolute paths are used as they are. Game thread only for configuration;
// lookups are safe from any thread once configured.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& shared();

    void setSearchPaths(std::vector<std::string> directories);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of the first existing match, or "" when none exists.
    std::string fullPathForFilename(const std::string& name) const;
    // True when the name resolves to a readable file (opens it to check).
    bool isFileExist(const std::string& name) const;
    // Contents of the resolved file; nullopt when missing or unreadable.
    std::optional<std::string> getFileData(const std::string& name) const;

    // Writable directory, always ending in '/'. Created on first set.
    void setWritablePath(const std::string& directory);
    const std::string& writablePath() const { return writablePath_; }

private:
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
