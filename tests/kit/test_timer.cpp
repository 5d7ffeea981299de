// KivTimer: member-function handlers on a node's scheduler, found again by
// their member pointer, and the node-wide pause, update and cancel.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scheduler.h"
#include "kit/KivActions.h"
#include "kit/KivTimer.h"
#include "kit_test.h"

namespace {

// Node that records when it is called. The handlers note the frame number that Timers::run sets
// before each step, so a test can compare whole call sequences, while update notes the seconds it
// was given.
class Blinker : public engine::Node {
public:
    void blink(float) { blinks.push_back(frame); }
    void other(float) { others.push_back(frame); }
    void update(float dt) override { updates.push_back(dt); }
    // Advanced by Timers::run only; a node stepped with plain step() keeps it at 0, so such a test
    // can count calls but not place them.
    int frame = 0;
    std::vector<int> blinks, others;
    std::vector<float> updates;
};

// A scene layer deriving from a base that owns the handler.
class DerivedBlinker : public Blinker {};

class Timers : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        node_ = engine::makeAutoreleased<Blinker>();
        // The scene's reference keeps the autoreleased node alive after SetUp; node_ itself owns
        // nothing.
        scene()->addChild(node_);
    }
    // Steps frames, telling the node the number (1-based) of each.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the step, so a handler called during the first frame records 1.
            ++node_->frame;
            step();
        }
    }
    Blinker* node_ = nullptr;
};

// One row of the timing table: how the timer is set up, how many frames to run and the exact
// frames on which blink must be called. At 60 frames a second, 0.5 s is 30 frames.
struct TimingCase {
    const char* what;
    std::function<void(Blinker*)> arm;
    int frames;
    std::vector<int> expected;
};

class TimerTimings : public Timers, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimerTimings, CallsLandOnTheirFrames) {
    const TimingCase& c = GetParam();
    c.arm(node_);
    run(c.frames);
    // The whole list is compared, so an extra, missing or shifted call fails alike.
    EXPECT_EQ(node_->blinks, c.expected) << c.what;
}

// A repeat count leaves out the first call: 2 repeats at 0.25 s give three calls, on frames 15, 30
// and 45. With no delay the first call waits one interval; a delay replaces that first wait, so 1
// s with an interval of 0.5 s gives 60, then 90.
INSTANTIATE_TEST_SUITE_P(
    Forms, TimerTimings,
    ::testing::Values(
        TimingCase{
            "every frame", [](Blinker* n) { KivTimer::KivSchedule(n, &Blinker::blink); }, 4, {1, 2, 3, 4}},
        TimingCase{"every half second",
                   [](Blinker* n) { KivTimer::KivSchedule(n, &Blinker::blink, 0.5f); },
                   95,
                   {30, 60, 90}},
        TimingCase{"two repeats",
                   [](Blinker* n) { KivTimer::KivSchedule(n, &Blinker::blink, 0.25f, 2, 0); },
                   120,
                   {15, 30, 45}},
        TimingCase{"all bits set repeats without end after a delay",
                   [](Blinker* n) { KivTimer::KivSchedule(n, &Blinker::blink, 0.5f, 0xFFFFFFFFu, 1.0f); },
                   240,
                   {60, 90, 120, 150, 180, 210, 240}},
        TimingCase{"blink every 5 s after 0.5 s",
                   [](Blinker* n) {
                       // The first call comes at the delay, on frame 30, and the next ones 300
                       // frames apart: 330 and 630. The following one, at 930, lies beyond the 700
                       // frames run.
                       KivTimer::KivSchedule(n, &Blinker::blink, 5.0f, KivTimer::kRepeatForever, 0.5f);
                   },
                   700,
                   {30, 330, 630}},
        TimingCase{"once with no delay: the next frame",
                   [](Blinker* n) { KivTimer::KivScheduleOnce(n, &Blinker::blink, 0); },
                   10,
                   {1}},
        TimingCase{"once after a delay",
                   [](Blinker* n) { KivTimer::KivScheduleOnce(n, &Blinker::blink, 0.25f); },
                   60,
                   {15}}));

TEST_F(Timers, EndlessTimerStopsWhenTheNodeLeavesTheStage) {
    KivTimer::KivSchedule(node_, &Blinker::blink, 0.5f, KivTimer::kRepeatForever, 1.0f);
    // Removal gives up the scene's reference, and the node is still read afterwards, so the test
    // holds its own.
    engine::RefPtr<Blinker> keep(node_);
    run(90);
    node_->removeFromParent();
    // Long enough for calls on frames 120, 150, 180 and 210 if the timer had survived the removal.
    run(120);
    EXPECT_EQ(node_->blinks, (std::vector<int>{60, 90}));
}

TEST_F(Timers, UnscheduleCancelsOnlyThatHandler) {
    KivTimer::KivSchedule(node_, &Blinker::blink);
    KivTimer::KivSchedule(node_, &Blinker::other);
    run(2);
    KivTimer::KivUnschedule(node_, &Blinker::blink);
    run(2);
    EXPECT_EQ(node_->blinks, (std::vector<int>{1, 2}));
    EXPECT_EQ(node_->others, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Timers, HandlerOfABaseIsFoundThroughTheDerivedName) {
    auto* derived = engine::makeAutoreleased<DerivedBlinker>();
    scene()->addChild(derived);
    KivTimer::KivSchedule(derived, &DerivedBlinker::blink);
    step();
    // The pointer is written through the base here and through the derived class above. Both name
    // the same member of Blinker, so the lookup must match them.
    KivTimer::KivUnschedule(derived, &Blinker::blink);
    step(3);
    EXPECT_EQ(derived->blinks.size(), 1u);
}

TEST_F(Timers, SchedulingAgainChangesTheTimingInsteadOfAddingACall) {
    KivTimer::KivSchedule(node_, &Blinker::blink, 0.5f);
    // If this added a second timer, frame 30 would be listed twice, once for each interval.
    KivTimer::KivSchedule(node_, &Blinker::blink, 0.25f);
    run(30);
    EXPECT_EQ(node_->blinks, (std::vector<int>{15, 30}));
}

TEST_F(Timers, AskingAgainForAPendingOnceCallDoesNotPostponeIt) {
    // As a look asks for its rest look while an earlier request is pending.
    KivTimer::KivScheduleOnce(node_, &Blinker::blink, 0.5f);
    run(10);
    // Asked at frame 10; a restarted wait would move the call from frame 30 to 40.
    KivTimer::KivScheduleOnce(node_, &Blinker::blink, 0.5f);
    run(10);
    // Asked at frame 20 with 6 frames to wait; if it replaced the pending request, the call would
    // land on frame 26.
    KivTimer::KivScheduleOnce(node_, &Blinker::blink, 0.1f);  // nor brings it forward
    run(40);
    EXPECT_EQ(node_->blinks, (std::vector<int>{30}));
    // Asked at frame 60, after the call was made, so 15 frames are counted from here and the call
    // lands on 75.
    KivTimer::KivScheduleOnce(node_, &Blinker::blink, 0.25f);  // done: a new request counts afresh
    run(20);
    EXPECT_EQ(node_->blinks, (std::vector<int>{30, 75}));
}

TEST_F(Timers, UnscheduleAllCancelsEveryHandlerAndTheUpdate) {
    KivTimer::KivSchedule(node_, &Blinker::blink);
    KivTimer::KivSchedule(node_, &Blinker::other, 0.1f);
    KivTimer::KivScheduleUpdate(node_);
    // Six frames are just enough for the 0.1 s timer to be called once, so all three kinds of call
    // are known to work before they are cancelled.
    run(6);
    KivTimer::KivUnscheduleAllSelectors(node_);
    run(12);
    EXPECT_EQ(node_->blinks.size(), 6u);
    EXPECT_EQ(node_->others, (std::vector<int>{6}));
    EXPECT_EQ(node_->updates.size(), 6u);
}

TEST_F(Timers, PauseHoldsHandlersAndActionsTogether) {
    KivTimer::KivSchedule(node_, &Blinker::blink);
    // 60 points in 1 s is one point a frame: x is 10 at the pause and 20 after ten more frames,
    // with nothing made up for the time paused.
    node_->runAction(KivMoveBy::applyMove(1, 60, 0));
    run(10);
    KivTimer::KivPauseSchedulerAndActions(node_);
    const float x = node_->position().x;
    run(10);
    EXPECT_EQ(node_->blinks.size(), 10u);
    EXPECT_FLOAT_EQ(node_->position().x, x);
    KivTimer::KivResumeSchedulerAndActions(node_);
    run(10);
    EXPECT_EQ(node_->blinks.size(), 20u);
    EXPECT_NEAR(node_->position().x, 20, 1e-3);
}

TEST_F(Timers, UpdateEveryFrameUntilUnscheduled) {
    KivTimer::KivScheduleUpdate(node_);
    run(3);
    KivTimer::KivUnscheduleUpdate(node_);
    run(3);
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(node_->updates.size(), 3u);
    EXPECT_FLOAT_EQ(node_->updates[0], kFrame);
}

TEST_F(Timers, DirectUpdateCallsOnceWithTheSecondsGiven) {
    // Calls update at once, without a frame, and registers nothing with the scheduler.
    KivTimer::KivUpdate(node_, 0.75f);
    EXPECT_EQ(node_->updates, (std::vector<float>{0.75f}));
    run(3);
    EXPECT_EQ(node_->updates.size(), 1u) << "nothing was scheduled";
}

TEST_F(Timers, NullNodeIsIgnored) {
    Blinker* none = nullptr;
    KivTimer::KivSchedule(none, &Blinker::blink, 1.0f);
    KivTimer::KivUnschedule(none, &Blinker::blink);
    KivTimer::KivUnscheduleAllSelectors(nullptr);
    KivTimer::KivUpdate(nullptr, 1);
    // Frames are run so that an entry wrongly stored for the null node would get its chance to be
    // called.
    run(2);
    EXPECT_TRUE(node_->blinks.empty());
}

}  // namespace
