// Writes the trace: one event per line, "t=SECONDS KIND DETAILS", the time in
// simulated seconds with three decimals.
//
// The engine's trace sink and its log (kind "log") may call write() from any
// thread (an audio worker logging a file it cannot decode); lines are written
// whole, under a lock, and flushed at once so that a crash keeps everything up
// to it. The time stamp is set by the frame loop before each frame.
#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class TraceWriter {
public:
    // "-" writes to standard output, which then holds the trace alone: what
    // else the process prints to standard output goes to standard error from
    // here on. Null, with *error set, when the file cannot be created.
    static std::unique_ptr<TraceWriter> open(const std::string& target, std::string* error);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Simulated seconds stamped on the events written from now on.
    void setTime(double seconds) { time_.store(seconds, std::memory_order_relaxed); }
    double time() const { return time_.load(std::memory_order_relaxed); }

    void write(std::string_view kind, std::string_view details);

    // False once a line could not be written (a full disk); the reason is kept.
    bool ok() const;
    std::string failure() const;

    // One line, newline included. Line breaks inside the details are written
    // as "\n" so that every event stays on one line.
    static std::string formatLine(double seconds, std::string_view kind, std::string_view details);

private:
    TraceWriter(std::FILE* file, std::string name);

    std::FILE* file_;
    std::string name_;
    std::atomic<double> time_{0.0};
    mutable std::mutex mutex_;
    std::string failure_;
};
