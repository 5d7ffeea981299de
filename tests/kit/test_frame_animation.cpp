// KivFrameAnimation::applyFrame: frames in array order, delay seconds each,
// the last one left up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animate.h"
#include "engine/texture_cache.h"
#include "kit/KivArray.h"
#include "kit/KivFrameAnimation.h"
#include "kit/KivImage.h"
#include "kit/KivString.h"
#include "kit_test.h"

namespace {

// The pictures are 10, 20, up to 60 wide, so a width alone tells which one is up. The sprite
// starts with picture 1.
class FrameAnimation : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        for (int i = 1; i <= 6; ++i) pictures_.add(name(i), 10 * i, 10);
        sprite_ = KivImage::imageAdd(scene(), name(1), 50, 50);
    }
    static std::string name(int i) { return "Nail_cutter (" + std::to_string(i) + ").png"; }
    static KivArray* namesOf(const std::vector<std::string>& files) {
        KivArray* names = KivArray::create();
        // The name goes in as an argument to "%s", so a percent sign in a file name would not be
        // read as a format.
        for (const auto& f : files) names->setObject(KivString::stringWithFormat("%s", f.c_str()));
        return names;
    }
    bool shows(const std::string& file) const {
        // Compares texture pointers: the sprite has to use the very object the cache holds under
        // that name.
        return sprite_->texture() == engine::TextureCache::shared().textureForName(file);
    }
    KivImage* sprite_ = nullptr;
};

TEST_F(FrameAnimation, SixFramesAtATenthLastSixTenths) {
    engine::Animate* animate =
        KivFrameAnimation::applyFrame(0.1f, namesOf({name(1), name(2), name(3), name(4), name(5), name(6)}));
    ASSERT_NE(animate, nullptr);
    EXPECT_NEAR(animate->duration(), 0.6f, 1e-6);
    sprite_->applyAction(animate);
    // A step is 1/60 s, so six frames of 0.1 s take 36 steps. After 35 the action still runs, and
    // the next one ends it.
    step(35);
    EXPECT_EQ(sprite_->fetchRunAction(), 1u);
    step();
    EXPECT_EQ(sprite_->fetchRunAction(), 0u);
    EXPECT_TRUE(shows(name(6))) << "the last frame stays up";
    EXPECT_FLOAT_EQ(sprite_->fetchWidth(), 60);
}

TEST_F(FrameAnimation, FramesShowInArrayOrder) {
    // Reversed, and one picture twice: the order comes from the array.
    const std::vector<int> order = {4, 2, 2, 6};
    sprite_->applyAction(KivFrameAnimation::applyFrame(0.1f, namesOf({name(4), name(2), name(2), name(6)})));
    for (std::size_t i = 0; i < order.size(); ++i) {
        step(3);  // the middle of frame i
        EXPECT_TRUE(shows(name(order[i]))) << "frame " << i;
        step(3);
    }
}

TEST_F(FrameAnimation, MissingPictureKeepsItsTimeAndThePreviousPicture) {
    sprite_->applyAction(KivFrameAnimation::applyFrame(0.1f, namesOf({name(3), "lost.png", name(5)})));
    // 9 steps are 0.15 s, halfway through the second slot of 0.1 s. The lost picture has a slot
    // but changes nothing.
    step(9);  // inside the missing frame
    EXPECT_TRUE(shows(name(3)));
    step(9);
    EXPECT_EQ(sprite_->fetchRunAction(), 0u) << "three slots of 0.1 s";
    EXPECT_TRUE(shows(name(5)));
    EXPECT_TRUE(loggedPart("lost.png"));
}

TEST_F(FrameAnimation, ElementsThatAreNotStringsAreSkipped) {
    KivArray* names = namesOf({name(2)});
    names->setObject(KivImage::imageAdd(name(1)));
    names->setObject(KivString::stringWithFormat("%s", name(3).c_str()));
    engine::Animate* animate = KivFrameAnimation::applyFrame(0.2f, names);
    EXPECT_NEAR(animate->duration(), 0.4f, 1e-6);
    EXPECT_TRUE(loggedPart("KivFrameAnimation"));
}

TEST_F(FrameAnimation, NoNamesGiveAnActionOfNoLength) {
    engine::Animate* animate = KivFrameAnimation::applyFrame(0.1f, nullptr);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->duration(), 0);
    // An action of no length still needs one step to finish and leave the sprite.
    sprite_->applyAction(animate);
    step();
    EXPECT_EQ(sprite_->fetchRunAction(), 0u);
    EXPECT_TRUE(shows(name(1)));
}

}  // namespace
