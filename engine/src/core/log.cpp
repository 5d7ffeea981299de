// Log sinks and the trace bus.
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    // Held while sinks run, so that they run one at a time and a sink removed
    // or replaced is not running any more; recursive, so a sink may log or
    // remove itself.
    std::recursive_mutex mutex;
    std::map<int, LogSink> sinks;
    int nextHandle = 1;
    bool toStderr = true;
    TraceSink trace;
};

LogState& state() {
    static LogState s;
    return s;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

}  // namespace

void logMessage(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // Copies: a sink may add or remove sinks, itself included, while it runs.
    std::vector<LogSink> sinks;
    for (auto& [handle, sink] : s.sinks) sinks.push_back(sink);
    TraceSink trace = s.trace;
    for (auto& sink : sinks) sink(level, text);
    if (trace) trace("log", text);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    logMessage(LogLevel::Info, text);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    logMessage(LogLevel::Warning, text);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    logMessage(LogLevel::Error, text);
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

int addLogSink(LogSink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int handle = s.nextHandle++;
    s.sinks.emplace(handle, std::move(sink));
    return handle;
}

void removeLogSink(int handle) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(handle);
}

void setStderrLogging(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void setTraceSink(TraceSink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.trace = std::move(sink);
}

bool traceEnabled() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return static_cast<bool>(s.trace);
}

void traceEvent(std::string_view kind, std::string_view details) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    TraceSink trace = s.trace;  // a copy: the sink may replace itself
    if (trace) trace(kind, details);
}

}  // namespace engine
