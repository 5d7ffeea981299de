// The game's clock: simulated time advanced by the director once per frame.
//
// Everything the game times (the gesture layer's millisecond clock included)
// reads this clock, so a fast headless run that steps 1/60 s per frame sees the
// same times as a real-time run, and the same run twice sees the same
// differences. The frame loop's own pacing uses realSeconds(), the only real
// clock here. Game thread only (realSeconds() from any thread).
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    static Clock& shared();

    struct TimeOfDay {
        std::int64_t seconds = 0;      // since the Unix epoch
        std::int32_t microseconds = 0;  // 0 to 999999
    };

    // Starts at the wall-clock time of day of the first use, in whole milliseconds.
    Clock();

    // Wall-clock time at start plus the simulated time elapsed since.
    TimeOfDay timeOfDay() const;
    // Simulated seconds since the start (or the last reset).
    double elapsed() const { return elapsed_; }
    // Adds one frame's dt in seconds; negative or non-finite steps are ignored.
    void advance(double dt);
    // Tests: restart at the given time of day with nothing elapsed.
    void reset(std::int64_t startSeconds, std::int32_t startMicros);

    // Real monotonic seconds from an arbitrary origin, for the real-time frame loop.
    static double realSeconds();

private:
    std::int64_t startMicros_ = 0;  // since the epoch
    double elapsed_ = 0;
};

// The step of a frame driven by a host's real-time callbacks (a phone's
// renderer, a browser's animation frames): the real time since the previous
// frame, at most kLongestStep, and the frame interval for the first frame
// after a start or a restart(), so that time spent away is not game time.
class RealTimeStep {
public:
    static constexpr double kLongestStep = 0.25;  // seconds: a stall does not make the game jump

    // Seconds the frame at real time now (seconds, any origin) steps.
    double next(double now, double interval);
    // The next frame steps one interval (after a pause, a lost surface, ...).
    void restart() { last_ = -1; }

private:
    double last_ = -1;  // real seconds of the previous frame; < 0 after a start or a restart
};

}  // namespace engine
