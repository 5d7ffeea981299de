// Simulated time of day and the real monotonic clock.
#include "engine/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

Clock& Clock::shared() {
    static Clock clock;
    return clock;
}

Clock::Clock() {
    using namespace std::chrono;
    // Whole milliseconds, so that millisecond differences depend only on the
    // simulated time and not on where in a millisecond the process started.
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    startMicros_ = static_cast<std::int64_t>(ms) * 1000;
}

Clock::TimeOfDay Clock::timeOfDay() const {
    std::int64_t now = startMicros_ + static_cast<std::int64_t>(std::llround(elapsed_ * 1e6));
    TimeOfDay t;
    t.seconds = now / 1000000;
    t.microseconds = static_cast<std::int32_t>(now % 1000000);
    if (t.microseconds < 0) {  // a test may start before the epoch
        t.microseconds += 1000000;
        t.seconds -= 1;
    }
    return t;
}

void Clock::advance(double dt) {
    if (std::isfinite(dt) && dt > 0) elapsed_ += dt;
}

void Clock::reset(std::int64_t startSeconds, std::int32_t startMicros) {
    startMicros_ = startSeconds * 1000000 + startMicros;
    elapsed_ = 0;
}

double Clock::realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double RealTimeStep::next(double now, double interval) {
    const double step = last_ < 0 ? interval : std::clamp(now - last_, 0.0, kLongestStep);
    last_ = now;
    return step;
}

}  // namespace engine
