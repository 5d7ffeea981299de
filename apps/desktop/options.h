// The player's command line: every flag with its default, parsed from one table
// that also writes --help.
//
// Parsing is pure (no file system, no environment): paths left empty here are
// filled in later by PlayerPaths. A bad flag gives an error text that names the
// flag and what was expected; the player exits with status 2 on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RendererKind { Gl, Null };

struct Options {
    static constexpr int kDefaultFrameWidth = 640;
    static constexpr int kDefaultFrameHeight = 960;
    static constexpr std::uint64_t kDefaultSeed = 42;

    bool help = false;
    bool version = false;
    bool drawings = false;  // print the folder of the kept drawings and exit
    bool verbose = false;  // every engine log line on standard error too
    bool headless = false;
    int frameWidth = kDefaultFrameWidth;  // device pixels
    int frameHeight = kDefaultFrameHeight;
    std::string assets;    // empty: the generated set next to the binary
    std::string art;       // empty: GRUBBINS_ART, else the art folder in the data home
    std::string writable;  // empty: the grubbins folder in the data home
    std::uint64_t seed = kDefaultSeed;
    std::string script;    // empty: no script
    bool fast = false;     // fixed 1/60 s steps, no waiting (always on with --headless)
    std::optional<double> seconds;  // simulated seconds after which the run ends
    std::string screenshotDir = ".";
    std::string trace;     // empty: no trace; "-": standard output
    std::string stats;     // empty: no frame statistics; else the CSV file
    RendererKind renderer = RendererKind::Gl;
    std::string audio;     // "sdl", "null" or "disk:FILE"; empty: the default for the mode
    std::string analyticsUrl;  // empty: GRUBBINS_ANALYTICS_URL, else no hits; "off": no hits
    std::string scene;     // empty: the game starts at the splash; else the scene class to start at
    int kid = 0;           // 1-4: the kid chosen as if on the character select; 0: none

    // True when the frame is stepped by a fixed 1/60 s without waiting.
    bool fixedSteps() const { return fast || headless; }
    // The audio output to open: the flag's, or sdl in a window and null headless.
    std::string audioOutput() const;
    // True when the audio output was asked for on the command line, so a
    // failure to open it is an error rather than a quiet fall-back to null.
    bool audioExplicit() const { return !audio.empty(); }
    // Where the screen-view hits go: the flag's endpoint, else the one the
    // environment names (fromEnvironment: GRUBBINS_ANALYTICS_URL's value, may
    // be null), else "off". The desktop player sends nothing unless asked.
    std::string analyticsEndpoint(const char* fromEnvironment) const;

    struct Parsed;
    // args: the arguments after the program name. Accepts "--flag VALUE",
    // "--flag=VALUE" and the short forms -h and -v.
    static Parsed parse(const std::vector<std::string>& args);
    // The text of --help: every flag, its value, its default and what it does.
    static std::string helpText();
    // The text of --version: the program, the game's version.
    static std::string versionText();
};

struct Options::Parsed {
    Options options;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};
