// The simulated clock: time of day follows the frames, not the wall.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/clock.h"

namespace {

using engine::Clock;

// Checks a clock whose time of day is a start time plus the steps fed to advance(), along with the
// real-time reading that must not run backwards. micros() folds seconds and microseconds into one
// number so that two readings can be subtracted across a second boundary.
std::int64_t micros(Clock::TimeOfDay t) { return t.seconds * 1000000 + t.microseconds; }

TEST(Clock, TimeOfDayIsStartPlusSimulatedTime) {
    Clock clock;
    clock.reset(1000, 999000);
    struct Step {
        double dt;
        std::int64_t seconds;
        std::int32_t microseconds;
    };
    // One clock takes all the rows, so each builds on the one before. The third adds 500 to 999500
    // microseconds, which carries into second 1001.
    const Step steps[] = {
        {0.0, 1000, 999000},    {0.0005, 1000, 999500}, {0.0005, 1001, 0},
        {0.25, 1001, 250000},   {2.0, 1003, 250000},    {-1.0, 1003, 250000},  // backwards steps are ignored
        {std::numeric_limits<double>::quiet_NaN(), 1003, 250000},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.dt);
        clock.advance(s.dt);
        Clock::TimeOfDay t = clock.timeOfDay();
        EXPECT_EQ(t.seconds, s.seconds);
        EXPECT_EQ(t.microseconds, s.microseconds);
    }
    // 0.0005 + 0.0005 + 0.25 + 2.0; the negative and the NaN step add nothing here either.
    EXPECT_DOUBLE_EQ(clock.elapsed(), 2.2510);
}

TEST(Clock, SixtyFramesMakeOneSecondOfMilliseconds) {
    Clock clock;
    clock.reset(1700000000, 123000);
    const std::int64_t before = micros(clock.timeOfDay()) / 1000;
    for (int frame = 0; frame < 60 * 90; ++frame) clock.advance(1.0 / 60.0);
    // 5400 steps of 1/60 s; rounding each step to whole microseconds would add up to a visible
    // error.
    EXPECT_EQ(micros(clock.timeOfDay()) / 1000 - before, 90000);  // no drift over 90 s of frames
    EXPECT_NEAR(clock.elapsed(), 90.0, 1e-9);
}

TEST(Clock, StartsAtTheWallClockInWholeMilliseconds) {
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t wallSeconds = std::chrono::duration_cast<std::chrono::seconds>(wall).count();
    Clock clock;
    Clock::TimeOfDay t = clock.timeOfDay();
    // The two readings are taken one after the other and may fall on either side of a full second.
    EXPECT_LE(std::llabs(t.seconds - wallSeconds), 1);  // the same day, not the epoch or uptime
    EXPECT_EQ(t.microseconds % 1000, 0);
    EXPECT_EQ(clock.elapsed(), 0.0);
}

TEST(Clock, RealSecondsNeverGoBack) {
    double last = Clock::realSeconds();
    for (int i = 0; i < 1000; ++i) {
        double now = Clock::realSeconds();
        EXPECT_GE(now, last);
        last = now;
    }
}

}  // namespace
