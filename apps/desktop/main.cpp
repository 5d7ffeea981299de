// grubbins: the desktop player (a window) and the headless runner (--headless).
//
// Exit status: 0 success; 2 a bad flag or a bad script line (the message names
// the flag or the line and what was expected); 1 a failure while running.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console_log.h"
#include "headless_loop.h"
#include "options.h"
#include "player_paths.h"
#include "touch_script.h"
#include "window_loop.h"

namespace {

constexpr int kBadInput = 2;

bool readFile(const std::string& path, std::string& text, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return false;
    }
    // A folder opens as a stream too, and then reads as empty.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        reason = std::strerror(EISDIR);
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        reason = "read error";
        return false;
    }
    text = contents.str();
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
    if (options.headless) return HeadlessLoop::run(options, paths, std::move(script));
    return WindowLoop::run(options, paths, std::move(script));
}
