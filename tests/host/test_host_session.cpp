// The host session: how long each frame steps, and how host input reaches
// the director's queue.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "host_session.h"

namespace {

using HostSessionTest = testing_support::EngineTest;

struct StepCase {
    double now;
    double expected;
};

TEST_F(HostSessionTest, RealTimeStepsAreTheTimeSinceTheLastFrameWithinBounds) {
    HostSession session;
    const double interval = director().animationInterval();
    const StepCase cases[] = {
        {100.0, interval},   // the first frame: nothing to measure yet
        {100.02, 0.02},      // the real time since the last frame
        {100.05, 0.03},
        {101.05, HostSession::kLongestStep},  // a stall does not jump the game
        {101.0, 0.0},        // a clock that stepped back steps nothing
        {101.01, 0.01},
    };
    for (const auto& c : cases) EXPECT_NEAR(session.frameStep(c.now), c.expected, 1e-9) << "at " << c.now;
}

TEST_F(HostSessionTest, AResumeStartsTheMeasureAgain) {
    HostSession session;
    session.frameStep(10.0);
    session.frameStep(10.02);
    session.resume();  // no application yet: only the frame clock restarts
    EXPECT_NEAR(session.frameStep(50.0), director().animationInterval(), 1e-9);
    EXPECT_NEAR(session.frameStep(50.016), 0.016, 1e-9);
}

TEST_F(HostSessionTest, AFixedStepIgnoresTheRealTime) {
    HostSession session;
    session.setFixedStep(true);
    for (double now : {0.0, 5.0, 5.0, 4.0, 100.0}) EXPECT_DOUBLE_EQ(session.frameStep(now), 1.0 / 60);
}

TEST_F(HostSessionTest, OnlyTheBackKeyIsTaken) {
    HostSession session;
    for (int code : {0, 3, 24, 82, 111}) EXPECT_FALSE(session.keyDown(code)) << code;
    EXPECT_EQ(director().queuedInputCount(), 0u);
    EXPECT_TRUE(session.keyDown(HostSession::kBackKey));
    EXPECT_EQ(director().queuedInputCount(), 1u);
}

TEST_F(HostSessionTest, TouchesAreQueuedInSurfacePixels) {
    HostSession session;
    session.touchesBegin(3, 320, 480);
    session.touchesMove({3, 4}, {330, 1}, {470});  // the shorter list decides: one touch
    session.touchesEnd(3, 330, 470);
    session.touchesCancel({}, {}, {});             // nothing to cancel: nothing queued
    EXPECT_EQ(director().queuedInputCount(), 3u);
    step();
    EXPECT_EQ(director().queuedInputCount(), 0u);
    EXPECT_EQ(director().activeTouchCount(), 0u);  // began and ended within the frame
}

}  // namespace
