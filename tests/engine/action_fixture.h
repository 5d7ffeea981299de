// A running node and a frame clock for the action tests: frames are stepped
// through the shared action manager at a fixed 1/60 s, as the player does.
#pragma once

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace actions_test {

constexpr float kFrame = 1.0f / 60.0f;

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        baseline_ = engine::Ref::liveCount();
        node_ = new engine::Node();  // our reference
        node_->setContentSize(engine::Size(120, 80));
        node_->onEnter();  // a node off the stage runs its actions paused
    }

    void TearDown() override {
        node_->onExit();
        node_->cleanup();
        node_->release();
        engine::ActionManager::shared().removeAllActions();
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "objects leaked by the test";
    }

    // Steps n frames; returns the number of frames stepped until `until`
    // became true (n + 1 when it never did).
    template <class Pred>
    int stepUntil(int n, Pred until) {
        for (int k = 1; k <= n; ++k) {
            engine::ActionManager::shared().update(kFrame);
            if (until()) return k;
        }
        return n + 1;
    }
    void step(int n = 1) {
        for (int k = 0; k < n; ++k) engine::ActionManager::shared().update(kFrame);
    }
    // Frames until the node has no running action.
    int framesUntilIdle(int limit = 10000) {
        return stepUntil(limit, [this] { return node_->numberOfRunningActions() == 0; });
    }

    engine::Node* node_ = nullptr;
    std::size_t baseline_ = 0;
};

}  // namespace actions_test
