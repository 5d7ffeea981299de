// The body wash drawn by the GL renderer while a wardrobe opens over it: once
// the wardrobe's opaque backdrop covers the window the bathroom under it is
// not drawn, and the frame is the same as with everything drawn; while the
// wardrobe is still smaller than the window, and after it has closed,
// everything is drawn. The same for the mud splash over the freed kid: what
// lies wholly under its solid middle is not drawn.
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "scene_pixels_fixture.h"
#include "scenes/bodywash/HelloWorld.h"

namespace engine::test {
namespace {

class WardrobePixels : public ScenePixelsTest {
protected:
    void SetUp() override {
        ScenePixelsTest::SetUp();
        wash_ = start<HelloWorld>(HelloWorld::scene());
        ASSERT_NE(wash_, nullptr);
    }

    // The same pixels with and without the cover; the fill it saves.
    double savedByCover(const char* moment) {
        wash_->wardrobe_covers = false;
        const Drawn whole = drawAgain();
        wash_->wardrobe_covers = true;
        const Drawn covered = drawAgain();
        EXPECT_EQ(differingPixels(covered.image, whole.image), 0u) << moment;
        return whole.fill - covered.fill;
    }

    HelloWorld* wash_ = nullptr;
};

TEST_F(WardrobePixels, AnOpenWardrobeHidesTheBathroomWhichIsThenNotDrawn) {
    run(3);
    EXPECT_EQ(savedByCover("before the wardrobe"), 0.0);
    // As after the obstacle and the undressing; then a tap on the shorts icon.
    wash_->hammer_done = wash_->obstacle_cleared = 1;
    wash_->scene_mode = HelloWorld::FreePlay;
    wash_->clothes_enabled = wash_->clothes_done = 1;
    wash_->shirt_removed = wash_->trousers_removed = 1;
    wash_->obstacle_front->applyHidden(true);
    for (KivImage* image : {wash_->shirt, wash_->trousers}) image->applyHidden(true);
    tap(80, 870);
    ASSERT_EQ(wash_->scene_mode, HelloWorld::WardrobeOpen);
    ASSERT_LT(wash_->shorts_wardrobe->scaleX(), 0.5f);
    EXPECT_EQ(savedByCover("the wardrobe growing"), 0.0);
    // Its springy growth overshoots the window within a tenth of a second.
    run(0.1f);
    ASSERT_GT(wash_->shorts_wardrobe->scaleX(), 1.0f);
    EXPECT_GT(savedByCover("the wardrobe past the window's size"), 1.5);
    run(1.4f);
    ASSERT_EQ(wash_->shorts_wardrobe->scaleX(), 1.0f) << "the wardrobe should have settled at its full size";
    // At least the bathroom's background and the kid go.
    EXPECT_GT(savedByCover("the wardrobe open"), 1.5);
    wash_->set_short_back(0);
    run(1);
    EXPECT_EQ(savedByCover("the wardrobe closed"), 0.0);
}

TEST_F(WardrobePixels, TheMudSplashHidesWhatLiesUnderItsSolidMiddle) {
    run(3);
    // The same pixels with and without the splash as a cover; the fill it saves.
    auto savedBySplash = [&](const char* moment) {
        wash_->splash_cover.applyPicture(nullptr);
        const Drawn whole = drawAgain();
        wash_->splash_cover.applyPicture(wash_->mud_splash);
        const Drawn covered = drawAgain();
        EXPECT_EQ(differingPixels(covered.image, whole.image), 0u) << moment;
        return whole.fill - covered.fill;
    };
    EXPECT_EQ(savedBySplash("before the splash"), 0.0);
    wash_->mud_effect(0);
    run(0.05f);
    EXPECT_EQ(savedBySplash("the splash still small"), 0.0);
    run(0.8f);
    // The kid, its body and its clothes go while the splash stands.
    EXPECT_GT(savedBySplash("the splash standing"), 0.2);
    run(1.5f);
    EXPECT_GE(savedBySplash("the splash sliding away"), 0.0);
    run(3);
    EXPECT_EQ(savedBySplash("the splash gone"), 0.0);
}

}  // namespace
}  // namespace engine::test
