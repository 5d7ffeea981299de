// Frame-by-frame animation: which frame shows when, the duration, missing
// frames, and targets that are not sprites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animate.h"
#include "engine/animation.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "engine_fixture.h"
#include "picture_files.h"

namespace {

using engine::Animate;
using engine::Animation;

// Runs frame animations on a sprite standing in a live scene and checks which picture shows after
// each step, plus the cases of a missing picture, a target that is no sprite and a null animation.
// SetUp registers four pictures and puts the first on the sprite; the tests then start an Animate,
// advance with step() and ask shownFrame(), which compares textures. The step after runWithScene
// is needed because a scene takes the stage at the next frame, and actions of a node off the stage
// wait.
class AnimateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (int i = 0; i < 4; ++i) pictures_.add(file(i), 8 + i, 8);
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
        step();
        sprite_ = engine::Sprite::create(file(0));
        scene_->addChild(sprite_);
    }
    static std::string file(int i) { return "frame" + std::to_string(i) + ".png"; }
    int shownFrame() const {
        for (int i = 0; i < 4; ++i) {
            if (sprite_->texture() == engine::TextureCache::shared().textureForName(file(i))) return i;
        }
        return -1;
    }
    testing_support::PictureFiles pictures_;
    engine::Scene* scene_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, EachFrameHoldsForItsDelay) {
    // Three frames of 0.1 s: frames 1-6 show frame 0 (the first from the start), then 1, then 2.
    Animation* animation = Animation::createWithFiles({file(1), file(2), file(3)}, 0.1f);
    EXPECT_FLOAT_EQ(animation->duration(), 0.3f);
    Animate* animate = Animate::create(animation);
    sprite_->runAction(animate);
    EXPECT_EQ(shownFrame(), 1) << "the first frame shows at the start";
    std::vector<int> seen;
    for (int frame = 1; frame <= 18; ++frame) {
        step();
        seen.push_back(shownFrame());
    }
    // The picture changes on the step that completes a delay, so step 6 (0.1 s) already shows
    // picture 2. Picture 1 gets five entries because its start came before any step, and picture 3
    // gets seven because it stays through step 18, where the action ends.
    const std::vector<int> expected = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(sprite_->contentSize().width, 11) << "the frame's size";
}

TEST_F(AnimateTest, MissingFrameKeepsTheTimeAndThePicture) {
    Animation* animation = Animation::createWithFiles({file(2), "gone.png", file(3)}, 0.1f);
    ASSERT_EQ(animation->frameCount(), 3u);
    EXPECT_EQ(animation->frameAt(1), nullptr);
    sprite_->runAction(Animate::create(animation));
    // Step 9 is 0.15 s, inside the missing frame's slot from 0.1 to 0.2 s, so the picture before
    // it must still be up.
    step(9);
    EXPECT_EQ(shownFrame(), 2);
    step(9);
    EXPECT_EQ(shownFrame(), 3);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, PlainNodeOnlyTakesTheTime) {
    engine::Node* node = engine::Node::create();
    scene_->addChild(node);
    node->runAction(Animate::create(Animation::createWithFiles({file(1), file(2)}, 0.05f)));
    EXPECT_TRUE(logged("is not a sprite"));
    // Two frames of 0.05 s last six steps: after five the action still runs, and the sixth ends
    // it.
    step(5);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, NullAnimationGivesNoAction) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animation::create({}, 0.1f)->frameAt(0), nullptr);
}

TEST_F(AnimateTest, AnimationKeepsItsFramesAlive) {
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithFile(file(1));
    Animation* animation = Animation::create({frame, nullptr}, 0.2f);
    // One reference is the pool's and one the animation's. The null entry holds nothing but still
    // counts as a slot, so the duration is 2 x 0.2 s.
    EXPECT_EQ(frame->referenceCount(), 2u);
    EXPECT_FLOAT_EQ(animation->duration(), 0.4f);
    EXPECT_FLOAT_EQ(Animation::create({frame}, -1)->delayPerFrame(), 0) << "no negative delay";
}

}  // namespace
