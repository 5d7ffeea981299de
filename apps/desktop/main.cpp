// grubbins: the desktop player (a window) and the headless runner (--headless).
//
// Exit status: 0 success; 2 a bad flag or a bad script line (the message names
// the flag or the line and what was expected); 1 a failure while running.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console_log.h"
#include "engine/files.h"
#include "engine/http_client.h"
#include "headless_loop.h"
#include "options.h"
#include "player_paths.h"
#include "touch_script.h"
#include "window_loop.h"

namespace {

constexpr int kBadInput = 2;

// A script is a few thousand lines at most; a device or a pipe given as the
// script would be read without end, so only a regular file of sane size is.
constexpr std::size_t kMostScriptBytes = 16u << 20;

bool readFile(const std::string& path, std::string& text, std::string& reason) {
    std::optional<std::string> contents = engine::FileUtils::readRegularFile(path, kMostScriptBytes, &reason);
    if (!contents) return false;
    text = std::move(*contents);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Options::Parsed parsed = Options::parse(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "grubbins: %s\nRun grubbins --help to see every flag.\n", parsed.error.c_str());
        return kBadInput;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(Options::helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(Options::versionText().c_str(), stdout);
        return 0;
    }
    const ConsoleLog console(options.verbose);

    std::vector<ScriptCommand> script;
    if (!options.script.empty()) {
        std::string text, reason;
        if (!readFile(options.script, text, reason)) {
            std::fprintf(stderr, "grubbins: --script: cannot read %s: %s\n", options.script.c_str(), reason.c_str());
            return kBadInput;
        }
        TouchScript::Parsed commands = TouchScript::parse(text);
        if (!commands.ok()) {
            std::fprintf(stderr, "grubbins: bad script line %s:%d: %s\n", options.script.c_str(), commands.error->line,
                         commands.error->message.c_str());
            return kBadInput;
        }
        script = std::move(commands.commands);
    }

    const PlayerPaths paths =
        PlayerPaths::resolve(options, [](const char* name) { return std::getenv(name); }, PlayerPaths::executableDir());
    if (options.drawings) {
        std::printf("%s\n", paths.drawings().c_str());
        return 0;
    }
    const int status = options.headless ? HeadlessLoop::run(options, paths, std::move(script))
                                        : WindowLoop::run(options, paths, std::move(script));
    // A screen-view hit still in flight holds its scene's analytics layer; let
    // it go now, while the engine is whole, not from the exit handlers, where
    // the touch dispatcher that layer leaves may already be gone.
    engine::HttpClient::shared().shutdown();
    return status;
}
