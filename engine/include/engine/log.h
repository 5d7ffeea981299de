// printf-style log with subscribable sinks, and the trace event bus.
//
// Every log line goes to every sink (standard error by default). The trace is a
// separate stream of typed events ("scene", "sound", "host", ...) that the
// players write to a file with the simulated time; log lines are also traced
// as kind "log". Game thread only, except log() itself, which may be called
// from any thread (sinks run on the calling thread, serialised by a lock).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logMessage(LogLevel level, std::string_view text);

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Returns a handle for removeLogSink.
int addLogSink(LogSink sink);
// Once this returns the sink is not running and is never called again.
void removeLogSink(int handle);
// Turns the default standard-error sink on or off (tests and the headless player).
void setStderrLogging(bool enabled);

// printf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

using TraceSink = std::function<void(std::string_view kind, std::string_view details)>;
// One sink at a time; an empty function turns tracing off. Once this returns
// the old sink is not running and is never called again.
void setTraceSink(TraceSink sink);
bool traceEnabled();
void traceEvent(std::string_view kind, std::string_view details);

}  // namespace engine
