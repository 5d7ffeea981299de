// Where the player finds the assets and the user's art, and where it writes.
//
//   assets    --assets, else the generated set beside the binary (<dir>/assets)
//   art       --art, else $GRUBBINS_ART, else <data home>/grubbins/art
//   writable  --writable, else <data home>/grubbins
//   drawings  <writable>/drawings/, the design scene's kept pictures
// The data home is $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share. Every result is an absolute path.
#pragma once

#include <functional>
#include <string>

struct Options;

struct PlayerPaths {
    std::string assets;
    std::string art;
    std::string writable;

    // The kept drawings' folder (what --drawings prints), ending in '/'.
    std::string drawings() const;

    // env: the environment lookup (null or "" when unset).
    using Environment = std::function<const char*(const char* name)>;
    static PlayerPaths resolve(const Options& options, const Environment& env, const std::string& executableDir);
    static std::string dataHome(const Environment& env);
    // The folder of the running binary ("" when it cannot be told).
    static std::string executableDir();
};
