// Keeps the log lines written while it lives, so that a failure reported only
// through the log (a backend that returns null) can be given as the reason.
// Meanwhile the console leaves error lines to whoever holds the capture.
// Lines may arrive from any thread.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "console_log.h"
#include "engine/log.h"

class LogCapture {
public:
    LogCapture()
        : sink_(engine::addLogSink([this](engine::LogLevel, std::string_view text) {
              std::lock_guard lock(mutex_);
              lines_.emplace_back(text);
          })) {
        ConsoleLog::holdErrors();
    }
    ~LogCapture() {
        engine::removeLogSink(sink_);
        ConsoleLog::releaseErrors();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The last line logged, or the fallback when nothing was.
    std::string lastLine(const std::string& fallback) const {
        std::lock_guard lock(mutex_);
        return lines_.empty() ? fallback : lines_.back();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int sink_;
};
