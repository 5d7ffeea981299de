// What the player prints on standard error while it runs.
//
// By default only what a user must know: the player's own notices (say(): no
// sound device, full screen refused, hits dropped at exit, ...) and the
// engine's error lines (a missing picture, named). The engine's other log lines
// go to the trace only. With --verbose every engine log line is printed too,
// as the engine prints them. Error lines logged while a LogCapture is held are
// left to the player, which reports them in a message of its own.
//
// One console at a time, made by main() before anything logs. say() and the
// log lines may come from any thread.
#pragma once

#include <atomic>

class ConsoleLog {
public:
    explicit ConsoleLog(bool verbose);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    // "grubbins: TEXT" on standard error, and the text in the log (trace).
    static void say(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // LogCapture's hold on error lines (counted: captures may nest).
    static void holdErrors() { held_.fetch_add(1); }
    static void releaseErrors() { held_.fetch_sub(1); }

private:
    static std::atomic<int> held_;
    static std::atomic<bool> verbose_;
    int sink_ = 0;
};
