// Frame-by-frame animation on sprites: which picture shows when, loops, gaps
// left by missing pictures, restoring the original picture; and the flips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animate.h"
#include "engine/animation.h"
#include "engine/call_func.h"
#include "engine/flip.h"
#include "engine/repeat_forever.h"
#include "engine/sequence.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"
#include "picture_files.h"

namespace {

using namespace engine;

// Picture k of a test animation is 10 + k points wide, so a sprite's width
// tells which frame it shows.
class Animations : public testing_support::EngineTest {
protected:
    // The sprite belongs to no scene, so the fixture keeps its own reference; without it the pool
    // would free the sprite at a step. The 4 point wide picture is narrower than every animation
    // frame, so it cannot be taken for one.
    void SetUp() override {
        EngineTest::SetUp();
        sprite_ = Sprite::create(pictures_.add("still.png", 4, 4));
        sprite_->retain();
        sprite_->onEnter();  // actions of a node off the stage wait
    }
    // Undoes SetUp by hand, since no scene does it: the sprite leaves the stage, drops its actions
    // and loses the fixture's reference before the base class tears down.
    void TearDown() override {
        sprite_->onExit();
        sprite_->cleanup();
        sprite_->release();
        EngineTest::TearDown();
    }

    std::vector<std::string> frames(int count, const char* stem = "frame") {
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k) {
            names.push_back(pictures_.add(std::string(stem) + std::to_string(k) + ".png", 10 + k, 6));
        }
        return names;
    }
    // Inverts the width rule: 13 points give frame 3. The still picture gives 4 - 10 = -6, which
    // matches no frame.
    int shownFrame() const { return static_cast<int>(sprite_->contentSize().width) - 10; }
    // Frames shown at each step until the sprite runs no action.
    std::vector<int> filmstrip(int limit = 600) {
        std::vector<int> shown;
        // The running check comes before the step, so the step that ends the action is recorded
        // too and the size equals the action's length in steps. The limit keeps an action that
        // does not end from hanging the test.
        while (sprite_->numberOfRunningActions() > 0 && static_cast<int>(shown.size()) < limit) {
            step();
            shown.push_back(shownFrame());
        }
        return shown;
    }

    testing_support::PictureFiles pictures_;
    Sprite* sprite_ = nullptr;
};

TEST_F(Animations, SixFramesAtATenthOfASecondLastSixTenths) {
    Animate* animate = Animate::create(Animation::createWithFiles(frames(6), 0.1f));
    EXPECT_FLOAT_EQ(animate->duration(), 0.6f);
    sprite_->runAction(animate);
    const std::vector<int> shown = filmstrip();
    ASSERT_EQ(shown.size(), 36u);
    // Frame k shows from step 6k (k x 0.1 s) on; the first with the first step.
    for (int s = 1; s <= 36; ++s) {
        // Step 6 completes 0.1 s and already shows frame 1. Step 36 would give 6, one past the
        // last frame, so the minimum holds it at 5.
        const int expected = s < 6 ? 0 : std::min(5, s / 6);
        EXPECT_EQ(shown[static_cast<std::size_t>(s - 1)], expected) << "step " << s;
    }
    EXPECT_EQ(shownFrame(), 5) << "the last frame stays";
}

TEST_F(Animations, FrameIndexFollowsTimeOverLoops) {
    Animate* animate = Animate::create(Animation::createWithFiles(frames(3), 0.1f, 2));
    EXPECT_FLOAT_EQ(animate->duration(), 0.6f);
    struct Case {
        float t;
        std::size_t index;
    };
    // The time is a fraction of the whole run, loops included: three frames twice make six slots.
    // 0.49 x 6 = 2.94 falls in slot 2, 0.5 starts slot 3, which wraps to frame 0, and 0.84 x 6 =
    // 5.04 is slot 5, frame 2. At exactly 1 the index must stay on the last frame instead of
    // wrapping to 0.
    const Case cases[] = {{0, 0}, {0.1f, 0}, {1.0f / 6, 1}, {0.49f, 2}, {0.5f, 0}, {0.84f, 2}, {1, 2}};
    for (const Case& c : cases) EXPECT_EQ(animate->frameIndexAt(c.t), c.index) << c.t;

    sprite_->runAction(animate);
    const std::vector<int> shown = filmstrip();
    ASSERT_EQ(shown.size(), 36u);
    EXPECT_EQ(shown[17], 0) << "0.3 s: the second loop begins";
    // Entry 29 is step 30, or 0.5 s: 0.2 s into the second loop, where its third frame begins.
    EXPECT_EQ(shown[29], 2);
    EXPECT_EQ(shown[35], 2);
}

TEST_F(Animations, AMissingPictureIsLoggedAndLeavesAGapOfItsLength) {
    std::vector<std::string> names = frames(3);
    names.insert(names.begin() + 1, "no such frame.png");
    Animation* animation = Animation::createWithFiles(names, 0.1f);
    EXPECT_TRUE(logged("no such frame.png"));
    EXPECT_EQ(animation->frameCount(), 4u);
    EXPECT_EQ(animation->frameAt(1), nullptr);
    sprite_->runAction(Animate::create(animation));
    const std::vector<int> shown = filmstrip();
    // Four slots of 0.1 s, the missing one included, make 24 steps. Step 9 lies in the gap, and
    // step 13 is in the third slot, which holds picture 1 because the gap pushed it back by one.
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(shown[8], 0) << "the gap keeps the picture before it";
    EXPECT_EQ(shown[12], 1);
    EXPECT_EQ(shown[23], 2);
}

TEST_F(Animations, TheOriginalPictureComesBackWhenAsked) {
    Animation* animation = Animation::createWithFiles(frames(2), 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(animation));
    // Two frames last 12 steps. Step 7 is in the second frame; the five more steps reach the end,
    // where the restore replaces that frame at once.
    step(7);
    EXPECT_EQ(shownFrame(), 1);
    step(5);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite_->contentSize(), Size(4, 4));

    // Without the flag the last frame stays, and stopping early keeps the frame shown.
    sprite_->runAction(Animate::create(Animation::createWithFiles(frames(2), 0.1f)));
    step(3);
    sprite_->stopAllActions();
    EXPECT_EQ(shownFrame(), 0);
}

TEST_F(Animations, ASpriteDestroyedMidAnimationIsLeftAloneByTheRestore) {
    // Taken out without clean-up and let go: the sprite's destructor ends the
    // animation, which must not put the old picture back on a dying sprite.
    Sprite* doomed = Sprite::create(pictures_.add("doomed.png", 4, 4));
    doomed->retain();
    doomed->onEnter();
    Animation* animation = Animation::createWithFiles(frames(2), 0.5f);
    animation->setRestoreOriginalFrame(true);
    doomed->runAction(Animate::create(animation));
    step(3);
    // Proves that the animation is still under way, three steps into a one second run, so that the
    // release below really happens in the middle of it.
    ASSERT_EQ(doomed->numberOfRunningActions(), 1u);
    doomed->release();
    step();
    // The cache and the pool may hold references of their own, so both are emptied before the live
    // objects are counted.
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Ref::liveCount(), baseline_ + 3) << "only the fixture's sprite, its picture and that picture's atlas page are left";
}

TEST_F(Animations, AnEndlessLoopKeepsCycling) {
    sprite_->runAction(RepeatForever::create(Animate::create(Animation::createWithFiles(frames(3), 0.1f))));
    std::vector<int> shown;
    for (int s = 0; s < 60; ++s) {
        step();
        shown.push_back(shownFrame());
    }
    // Rounds of 0.3 s = 18 steps; each frame shows for exactly 6 steps.
    EXPECT_EQ(shown[5], 1);
    EXPECT_EQ(shown[16], 2);
    EXPECT_EQ(shown[17], 0) << "round two begins at 0.3 s";
    EXPECT_EQ(shown[35], 0) << "round three";
    EXPECT_EQ(shown[52], 2);
    EXPECT_EQ(shown[53], 0) << "0.9 s: round four begins on time";
    // Step 59 is five steps into round four and step 60 is six, so the change to frame 1 falls
    // where it did in round one: the rounds gather no drift.
    EXPECT_EQ(shown[58], 0);
    EXPECT_EQ(shown[59], 1);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 1u);
}

TEST_F(Animations, SpriteFramesPlayLikeFilesAndACallBackFollowsTheLastFrame) {
    // These bare pointers own nothing. The frames live on the pool until the animation takes them,
    // so no step may run in between.
    std::vector<SpriteFrame*> list;
    for (const std::string& name : frames(4)) list.push_back(SpriteFrame::createWithFile(name));
    int calledAtStep = 0, stepNo = 0;
    sprite_->runAction(Sequence::create(Animate::create(Animation::createWithFrames(list, 0.05f)),
                                        CallFunc::create([&] { calledAtStep = stepNo; })));
    while (sprite_->numberOfRunningActions() > 0 && stepNo < 100) {
        // Counting before the step lets the call back see the number of the step it runs in. Four
        // frames of 0.05 s are 12 steps, and the call comes within the twelfth, not one step
        // later.
        ++stepNo;
        step();
    }
    EXPECT_EQ(calledAtStep, 12);
    EXPECT_EQ(shownFrame(), 3);
}

TEST_F(Animations, OnAPlainNodeTheAnimationOnlyKeepsTime) {
    RefPtr<Node> node(Node::create());
    node->onEnter();
    node->runAction(Animate::create(Animation::createWithFiles(frames(2), 0.1f)));
    EXPECT_TRUE(logged("not a sprite"));
    int steps = 0;
    while (node->numberOfRunningActions() > 0 && steps < 100) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 12);

    // Looped without end it still says so once, not every round.
    logs_.clear();
    node->runAction(RepeatForever::create(Animate::create(Animation::createWithFiles(frames(2), 0.1f))));
    step(60);  // five rounds
    // The log was cleared after the finite run, so the one line counted here comes from the loop
    // alone, although it restarted the animation several times.
    EXPECT_EQ(std::count_if(logs_.begin(), logs_.end(),
                            [](const std::string& line) { return line.find("not a sprite") != std::string::npos; }),
              1);
    node->stopAllActions();
    node->onExit();
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(Animations, FlipsMirrorSpritesAndLeaveOtherNodesAlone) {
    sprite_->runAction(Flip::createX(true));
    sprite_->runAction(Flip::createY(true));
    step();
    EXPECT_TRUE(sprite_->isFlipX());
    EXPECT_TRUE(sprite_->isFlipY());
    // Turning off one axis must leave the other as it was, so Y stays mirrored.
    sprite_->runAction(Flip::createX(false));
    step();
    EXPECT_FALSE(sprite_->isFlipX());
    EXPECT_TRUE(sprite_->isFlipY());

    RefPtr<Node> node(Node::create());
    node->onEnter();
    node->runAction(Flip::createX(true));
    step();
    // On a node that is no sprite the flip still has to finish, or it would stay in the node's
    // list of running actions.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    node->onExit();
}

}  // namespace
