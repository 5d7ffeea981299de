// Resolving the player's folders.
#include "player_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "options.h"
#include "scenes/design/DrawingShelf.h"

namespace fs = std::filesystem;

namespace {

// Folds a null lookup function, an unset variable and an empty one into "", so callers need a
// single test.
std::string envValue(const PlayerPaths::Environment& env, const char* name) {
    const char* value = env ? env(name) : nullptr;
    return value ? value : "";
}

// Works on the text of the path, so the folder need not exist: "." and ".." are folded without
// following links. If the current folder cannot be read, the path is kept as given instead of
// throwing.
std::string absolute(const std::string& path) {
    std::error_code error;
    fs::path p = fs::absolute(path, error);
    return (error ? fs::path(path) : p).lexically_normal().string();
}

}  // namespace

std::string PlayerPaths::dataHome(const Environment& env) {
    const std::string xdg = envValue(env, "XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG specification asks.
    if (!xdg.empty() && xdg.front() == '/') return xdg;
    std::string home = envValue(env, "HOME");
    if (home.empty()) {
        // Without HOME, the user's entry in the password database supplies the home folder.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    return (fs::path(home) / ".local" / "share").string();
}

std::string PlayerPaths::executableDir() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string PlayerPaths::drawings() const {
    return (fs::path(writable) / DrawingShelf::kFolderName).string() + "/";
}

// Flags win over the environment, which wins over the defaults; absolute comes last, so relative
// paths from any source are resolved against the current folder.
PlayerPaths PlayerPaths::resolve(const Options& options, const Environment& env, const std::string& executableDir) {
    const fs::path data = fs::path(dataHome(env)) / "grubbins";
    PlayerPaths paths;
    paths.assets = absolute(!options.assets.empty() ? options.assets : (fs::path(executableDir) / "assets").string());
    std::string art = options.art;
    if (art.empty()) art = envValue(env, "GRUBBINS_ART");
    if (art.empty()) art = (data / "art").string();
    paths.art = absolute(art);
    paths.writable = absolute(!options.writable.empty() ? options.writable : data.string());
    return paths;
}
