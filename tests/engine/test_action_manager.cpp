// Action stepping: first step timing, completion, removal during a step,
// pausing, tags, and release of actions with their nodes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/node.h"
#include "engine_fixture.h"
#include "null_render_device.h"

namespace {

using engine::ActionManager;
using engine::Node;
using engine::RefPtr;

// A timed action that records every normalised time it receives.
class Probe : public engine::ActionInterval {
public:
    // Both pointers are borrowed and may be null. The tests pass addresses of their own locals, so
    // those locals must outlive the probe's last update and stop.
    explicit Probe(float duration, std::vector<float>* updates = nullptr, int* stops = nullptr)
        : ActionInterval(duration), updates_(updates), stops_(stops) {}
    // The time is recorded before the hook runs, so a hook that stops this very action still
    // leaves its t in the list.
    void update(float t) override {
        if (updates_) updates_->push_back(t);
        if (onUpdate) onUpdate();
    }
    // Counts each call and then hands on to the base class, which still has to do its own part of
    // stopping.
    void stop() override {
        if (stops_) ++*stops_;
        ActionInterval::stop();
    }
    std::function<void()> onUpdate;

private:
    std::vector<float>* updates_;
    int* stops_;
};

class Once : public engine::ActionInstant {
public:
    explicit Once(int* calls) : calls_(calls) {}
    void update(float) override { ++*calls_; }

private:
    int* calls_;
};

class ActionManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture holds its own reference, so the node outlives the autorelease pool however
        // many frames a test steps. No scene is involved, which is why onEnter and onExit are
        // called by hand.
        node_ = RefPtr<Node>(Node::create());
        node_->onEnter();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the node leaves and is let go while the engine fixture is
        // still up.
        node_->onExit();
        node_.reset();
        EngineTest::TearDown();
    }
    static ActionManager& manager() { return ActionManager::shared(); }
    RefPtr<Node> node_;
};

TEST_F(ActionManagerTest, OneSecondTakesSixtyFramesAndEndsAtOne) {
    std::vector<float> updates;
    int stops = 0;
    // The extra reference keeps the probe readable after the manager has dropped it, which the
    // target checks at the end depend on.
    RefPtr<Probe> probe(engine::makeAutoreleased<Probe>(1.0f, &updates, &stops));
    node_->runAction(probe.get());
    EXPECT_EQ(probe->target(), node_.get());
    EXPECT_TRUE(updates.empty());  // nothing at start: the first step is next frame

    step(59);
    EXPECT_EQ(updates.size(), 59u);
    EXPECT_NEAR(updates.front(), 1.0f / 60, 1e-6);
    EXPECT_LT(updates.back(), 1.0f);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);

    step(1);
    ASSERT_EQ(updates.size(), 60u);
    EXPECT_EQ(updates.back(), 1.0f);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    // Finishing clears the current target, but the original target stays readable afterwards.
    EXPECT_EQ(probe->target(), nullptr);
    EXPECT_EQ(probe->originalTarget(), node_.get());
}

TEST_F(ActionManagerTest, ZeroLengthAndInstantActionsFinishInOneFrame) {
    std::vector<float> updates;
    int calls = 0;
    // With no duration to divide by, the probe must still get exactly one update, and its value
    // must be 1.
    node_->runAction(engine::makeAutoreleased<Probe>(0.0f, &updates));
    node_->runAction(engine::makeAutoreleased<Once>(&calls));
    step(1);
    EXPECT_EQ(updates, (std::vector<float>{1.0f}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    // Two more frames show that a finished instant action is not called again.
    step(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionManagerTest, ActionsAddedDuringAStepStartNextFrame) {
    std::vector<float> inner;
    auto* outer = engine::makeAutoreleased<Probe>(1.0f);
    outer->onUpdate = [&] {
        // The count is 1 only in the outer probe's first update. From then on both probes run and
        // the count is 2, so just one inner probe is added.
        if (node_->numberOfRunningActions() == 1) node_->runAction(engine::makeAutoreleased<Probe>(1.0f, &inner));
    };
    node_->runAction(outer);
    step(1);
    EXPECT_TRUE(inner.empty());
    step(1);
    EXPECT_EQ(inner.size(), 1u);
}

TEST_F(ActionManagerTest, AnActionMayStopItselfOrOthersWhileStepping) {
    int stops = 0;
    std::vector<float> victim;
    auto* killer = engine::makeAutoreleased<Probe>(1.0f, nullptr, &stops);
    auto* other = engine::makeAutoreleased<Probe>(1.0f, &victim, &stops);
    // The killer was added first and so steps first. Its hook removes both actions, giving one
    // stop each, and the further frames would reveal a second stop or a late update.
    killer->onUpdate = [&] { node_->stopAllActions(); };
    node_->runAction(killer);
    node_->runAction(other);
    step(3);
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(victim.empty());  // removed before its turn in the same pass
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, TagsFindAndStopOneAction) {
    auto* a = engine::makeAutoreleased<Probe>(1.0f);
    auto* b = engine::makeAutoreleased<Probe>(1.0f);
    a->setTag(7);
    b->setTag(8);
    node_->runAction(a);
    node_->runAction(b);
    EXPECT_EQ(node_->getActionByTag(8), b);
    EXPECT_EQ(node_->getActionByTag(9), nullptr);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
    node_->stopAction(b);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PausedTargetsKeepTheirActionsWaiting) {
    std::vector<float> updates;
    node_->runAction(engine::makeAutoreleased<Probe>(1.0f, &updates));
    step(2);
    node_->pauseSchedulerAndActions();
    // The ten paused frames are not caught up later: the count goes from 2 to 3 after resuming,
    // not to 13.
    step(10);
    EXPECT_EQ(updates.size(), 2u);
    node_->resumeSchedulerAndActions();
    step(1);
    EXPECT_EQ(updates.size(), 3u);
}

TEST_F(ActionManagerTest, DirectorPauseStopsActionsButNotDrawing) {
    std::vector<float> updates;
    node_->runAction(engine::makeAutoreleased<Probe>(1.0f, &updates));
    director().pause();
    // Only the difference matters, because frames may already have been drawn by this point.
    const auto framesBefore = director().nullDevice().stats().frames;
    step(5);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(director().nullDevice().stats().frames, framesBefore + 5);
    director().resume();
    step(1);
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(ActionManagerTest, ActionsAreReleasedWhenDoneOrWhenTheirNodeGoes) {
    // Taken before the node exists, so an equal count at the end means that the node and both
    // probes are gone.
    const std::size_t before = engine::Ref::liveCount();
    {
        auto* n = new Node();
        n->onEnter();
        n->runAction(engine::makeAutoreleased<Probe>(5.0f));
        n->runAction(engine::makeAutoreleased<Probe>(5.0f));
        step(1);  // the pool has let go: the manager holds the only references
        n->onExit();
        n->release();
    }
    step(1);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(ActionManagerTest, TheSameActionCannotRunTwice) {
    auto* a = engine::makeAutoreleased<Probe>(1.0f);
    node_->runAction(a);
    // The second call must leave a single entry; two entries would advance the same action twice
    // in each frame.
    node_->runAction(a);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
}

}  // namespace
