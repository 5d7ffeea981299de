// The player's console: notices and errors by default, everything with --verbose.
#include "console_log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/log.h"

std::atomic<int> ConsoleLog::held_{0};
std::atomic<bool> ConsoleLog::verbose_{false};

ConsoleLog::ConsoleLog(bool verbose) {
    verbose_ = verbose;
    // --verbose keeps the engine's own printing of every line.
    engine::setStderrLogging(verbose);
    if (verbose) return;
    sink_ = engine::addLogSink([](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::Error || held_.load() > 0) return;
        std::fprintf(stderr, "grubbins: error: %.*s\n", static_cast<int>(text.size()), text.data());
    });
}

ConsoleLog::~ConsoleLog() {
    if (sink_) engine::removeLogSink(sink_);
    engine::setStderrLogging(true);
    verbose_ = false;
}

void ConsoleLog::say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    // Into the log as well, for the trace; with --verbose the engine prints it among its lines.
    if (!verbose_) std::fprintf(stderr, "grubbins: %s\n", text.c_str());
    engine::logMessage(engine::LogLevel::Info, "player: " + text);
}
