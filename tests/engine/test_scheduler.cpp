// Timer and per-frame update timing, ordering and changes made while running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine_fixture.h"

namespace {

using engine::HandlerKey;
using engine::Node;
using engine::RefPtr;
using engine::Scheduler;

// Drives the shared scheduler by hand in steps of one frame and counts or records which handlers
// run, so the timing is exact and needs no real clock. Entries belong to a target node and are
// told apart by a key, while per-frame updates carry a priority instead. The table-driven tests
// turn an interval, repeat count and delay into the list of frames with a call. The others change
// entries between or during passes and check what the next pass does. Handlers refer to locals of
// the tests, so no pass may run them after those locals are gone.
constexpr unsigned kForever = Scheduler::kRepeatForever;

class SchedulerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture's own reference keeps the node alive if the autorelease pool is drained
        // during a test.
        target_ = RefPtr<Node>(Node::create());
    }
    void TearDown() override {
        // Given up while the engine is still set up, before the base fixture takes it down.
        target_.reset();
        EngineTest::TearDown();
    }
    static Scheduler& scheduler() { return Scheduler::shared(); }
    // Runs the scheduler alone for the given number of 1/60 s frames and
    // returns the frame numbers (1-based) in which the handler ran.
    std::vector<int> framesOfCalls(int frames, const std::function<void(std::function<void(float)>)>& arm) {
        std::vector<int> calls;
        int frame = 0;
        // The handler reads frame by reference, so it records the number the loop has reached.
        // Frame is still 0 while arming, so a call made straight from schedule would show up as a
        // 0 in the list.
        arm([&](float) { calls.push_back(frame); });
        for (frame = 1; frame <= frames; ++frame) scheduler().update(kFrame);
        return calls;
    }
    RefPtr<Node> target_;
};

struct TimingCase {
    const char* what;
    float interval;
    // Calls after the first one: 0 means a single call, and 2 means three, as in 15, 30, 45.
    unsigned repeat;
    // The first call comes when the delay ends, not one interval later: a delay of 1.0 s and an
    // interval of 0.5 s give frames 60, 90 and 120.
    float delay;
    // Chosen to run past the last expected call, so that an extra call would be caught where the
    // repeats are limited.
    int frames;
    std::vector<int> expected;
};

class SchedulerTiming : public SchedulerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTiming, CallsLandOnTheExpectedFrames) {
    const TimingCase& c = GetParam();
    const auto calls = framesOfCalls(c.frames, [&](std::function<void(float)> h) {
        scheduler().schedule(target_.get(), HandlerKey::named("h"), std::move(h), c.interval, c.repeat, c.delay, false);
    });
    EXPECT_EQ(calls, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTiming,
    ::testing::Values(
        TimingCase{"every frame", 0, kForever, 0, 4, {1, 2, 3, 4}},
        TimingCase{"once on the next frame", 0, 0, 0, 4, {1}},
        TimingCase{"every 0.1 s", 0.1f, kForever, 0, 19, {6, 12, 18}},
        TimingCase{"0.25 s with two repeats", 0.25f, 2, 0, 80, {15, 30, 45}},
        TimingCase{"delay then interval", 0.5f, kForever, 1.0f, 125, {60, 90, 120}},
        TimingCase{"once after a delay", 0, 0, 0.5f, 90, {30}},
        TimingCase{"delay then every frame, one repeat", 0, 1, 0.05f, 10, {3, 4}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(SchedulerTest, IntervalsShorterThanAFrameKeepTheRemainder) {
    int calls = 0;
    scheduler().schedule(target_.get(), HandlerKey::named("fast"), [&](float) { ++calls; }, 0.01f, kForever, 0, false);
    // A frame of 1/60 s spans about 1.67 periods, so some passes must call the handler twice.
    // Dropping the remainder after each pass would give 60 calls instead of 100.
    for (int i = 0; i < 60; ++i) scheduler().update(kFrame);
    EXPECT_EQ(calls, 100);  // one second of 0.01 s periods, no drift
}

TEST_F(SchedulerTest, HandlersReceiveTheirPeriod) {
    std::vector<float> seen;
    // An interval of 0 with one repeat runs on frames 1 and 2 and is handed the frame time.
    scheduler().schedule(target_.get(), HandlerKey::named("frame"), [&](float dt) { seen.push_back(dt); }, 0, 1, 0,
                         false);
    // Due once on frame 3, and handed its own interval of 0.05 rather than the time of the frame
    // that triggered it.
    scheduler().schedule(target_.get(), HandlerKey::named("period"), [&](float dt) { seen.push_back(dt); }, 0.05f, 0, 0,
                         false);
    for (int i = 0; i < 3; ++i) scheduler().update(kFrame);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], kFrame);
    EXPECT_FLOAT_EQ(seen[1], kFrame);
    EXPECT_FLOAT_EQ(seen[2], 0.05f);
}

TEST_F(SchedulerTest, PerFrameUpdatesRunBeforeTimersAndByPriority) {
    std::vector<std::string> order;
    RefPtr<Node> other(Node::create());
    scheduler().schedule(target_.get(), HandlerKey::named("timer"), [&](float) { order.push_back("timer"); }, 0,
                         kForever, 0, false);
    scheduler().scheduleUpdate(target_.get(), [&](float) { order.push_back("update 5"); }, 5, false);
    // Added last but expected first: the lower priority number wins over the order of adding, and
    // both updates come before the timer that was added first.
    scheduler().scheduleUpdate(other.get(), [&](float) { order.push_back("update -1"); }, -1, false);
    scheduler().update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"update -1", "update 5", "timer"}));
}

TEST_F(SchedulerTest, EntriesAddedWhileRunningWaitForTheNextPass) {
    int inner = 0, innerUpdate = 0;
    scheduler().schedule(target_.get(), HandlerKey::named("outer"),
                         [&](float) {
                             scheduler().schedule(target_.get(), HandlerKey::named("inner"), [&](float) { ++inner; }, 0,
                                                  kForever, 0, false);
                             // Even a priority ahead of the others must not get this update into
                             // the pass that is already running.
                             scheduler().scheduleUpdate(target_.get(), [&](float) { ++innerUpdate; }, -100, false);
                         },
                         0, 0, 0, false);
    scheduler().update(kFrame);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(innerUpdate, 0);
    // The outer timer had no repeats and is finished, so this pass runs just the two entries it
    // added, once each.
    scheduler().update(kFrame);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(innerUpdate, 1);
}

TEST_F(SchedulerTest, HandlersMayUnscheduleThemselvesAndOthers) {
    RefPtr<Node> other(Node::create());
    int selfCalls = 0, otherCalls = 0;
    scheduler().schedule(target_.get(), HandlerKey::named("self"),
                         [&](float) {
                             ++selfCalls;
                             // Removes the entry whose handler is running at this moment; the rest
                             // of the handler and of the pass must still work.
                             scheduler().unschedule(target_.get(), HandlerKey::named("self"));
                             // The other node's timer is due in this same pass but was added
                             // later, so it has not run yet. The removal must count at once, which
                             // is why its calls stay at 0.
                             scheduler().unscheduleAllForTarget(other.get());
                         },
                         0, kForever, 0, false);
    scheduler().schedule(other.get(), HandlerKey::named("victim"), [&](float) { ++otherCalls; }, 0, kForever, 0, false);
    for (int i = 0; i < 5; ++i) scheduler().update(kFrame);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_FALSE(scheduler().isScheduled(target_.get(), HandlerKey::named("self")));
}

TEST_F(SchedulerTest, ReschedulingKeepsTheTimerAndTakesTheNewInterval) {
    int first = 0, second = 0;
    const HandlerKey key = HandlerKey::named("blink");
    scheduler().schedule(target_.get(), key, [&](float) { ++first; }, 1.0f, kForever, 0, false);
    // 30 frames make 0.5 s, short of the 1.0 s interval, so there has been no call yet.
    for (int i = 0; i < 30; ++i) scheduler().update(kFrame);
    scheduler().schedule(target_.get(), key, [&](float) { ++second; }, 0.25f, kForever, 0, false);
    // With 0.25 s periods the calls fall twice on frame 31, then on frames 45 and 60, which makes
    // four.
    for (int i = 0; i < 30; ++i) scheduler().update(kFrame);  // 1.0 s in total
    // The elapsed half second counts: the first pass after the change makes up
    // two periods, then one call every 0.25 s; the first handler stays.
    EXPECT_EQ(first, 4);
    // Scheduling again under the same key changes only the timing; the new handler is dropped.
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTime) {
    int calls = 0;
    scheduler().schedule(target_.get(), HandlerKey::named("t"), [&](float) { ++calls; }, 0.1f, kForever, 0, false);
    for (int i = 0; i < 3; ++i) scheduler().update(kFrame);
    scheduler().pauseTarget(target_.get());
    EXPECT_TRUE(scheduler().isTargetPaused(target_.get()));
    // Half a second passes while paused. Had it counted, the 0.1 s timer would have come due;
    // instead 3 frames before and 3 after add up to exactly one period.
    for (int i = 0; i < 30; ++i) scheduler().update(kFrame);
    EXPECT_EQ(calls, 0);
    scheduler().resumeTarget(target_.get());
    for (int i = 0; i < 3; ++i) scheduler().update(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, MemberFunctionKeysTellHandlersApart) {
    struct Screen : Node {
        // Both members have the same signature, so the key has to tell the functions themselves
        // apart, not just their types.
        void blink(float) { ++blinks; }
        void wave(float) { ++waves; }
        int blinks = 0, waves = 0;
    };
    RefPtr<Screen> s(engine::makeAutoreleased<Screen>());
    // The node is in no scene, so the test enters it by hand here and exits it at the end.
    s->onEnter();
    s->schedule(HandlerKey::of(&Screen::blink), [&](float dt) { s->blink(dt); });
    s->schedule(HandlerKey::of(&Screen::wave), [&](float dt) { s->wave(dt); });
    step(1);
    // Only blink stops: it ran in the first step alone, while wave ran in both.
    s->unschedule(HandlerKey::of(&Screen::blink));
    step(1);
    EXPECT_EQ(s->blinks, 1);
    EXPECT_EQ(s->waves, 2);
    s->onExit();
}

TEST_F(SchedulerTest, TimeScaleStretchesTime) {
    int calls = 0;
    scheduler().schedule(target_.get(), HandlerKey::named("t"), [&](float) { ++calls; }, 0.5f, kForever, 0, false);
    scheduler().setTimeScale(0.5f);
    // At half speed 59 frames add up to about 0.49 s, just short of the interval; the 60th brings
    // it to 0.5 s.
    for (int i = 0; i < 59; ++i) scheduler().update(kFrame);
    EXPECT_EQ(calls, 0);
    scheduler().update(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnscheduleAllStopsEverything) {
    int calls = 0;
    scheduler().schedule(target_.get(), HandlerKey::named("a"), [&](float) { ++calls; }, 0, kForever, 0, false);
    scheduler().scheduleUpdate(target_.get(), [&](float) { ++calls; }, 0, false);
    // Has to clear both kinds of entry, the keyed timer and the per-frame update, since both raise
    // the same counter.
    scheduler().unscheduleAll();
    scheduler().update(kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(scheduler().isScheduled(target_.get(), HandlerKey::named("a")));
}

}  // namespace
