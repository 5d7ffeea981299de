// Playing the dress-up: tabs swap the strips, items put garments on with a
// chime and a sparkle, the remove button takes them off, the chime's lock.
#include <string>

#include "dressup_fixture.h"
#include "kit/KivParticle.h"

namespace {

using dressup_test::DressUpTest;
using screen_test::near;

class Wardrobe : public DressUpTest {
protected:
    void SetUp() override {
        DressUpTest::SetUp();
        run(kSettled);
        trace_.clear();
    }
    std::size_t sparkles() const { return traced("particle dressup_particle2.plist").size(); }
};

TEST_F(Wardrobe, ATabTapBringsItsStripInAndSendsTheShownOneAway) {
    tapTab(1);
    EXPECT_EQ(dress_->currentCategory(), 1);
    EXPECT_TRUE(dress_->tabLock());
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    EXPECT_EQ(dress_->strip(1)->zOrder(), 4);
    run(kTabLock);
    EXPECT_FALSE(dress_->tabLock());
    EXPECT_TRUE(near(stripAt(1), engine::Vec2(1, 1), 0.05f));

    tapTab(2);
    run(0.5f);
    EXPECT_LT(dress_->strip(1)->scaleX(), 1.0f);  // shrinking while it leaves
    run(0.6f);
    EXPECT_EQ(dress_->currentCategory(), 2);
    EXPECT_TRUE(near(stripAt(2), engine::Vec2(1, 1), 0.05f));
    EXPECT_TRUE(near(stripAt(1), engine::Vec2(200, 1), 0.05f));
    // One second after it left every strip is back at scale 1.
    run(0.1f);
    for (int c = 1; c <= 7; ++c) EXPECT_FLOAT_EQ(dress_->strip(c)->scaleX(), 1.0f) << c;
    // Off the right edge: the column at 200 + 680 on the canvas.
    const engine::Rect box = dress_->stripButton(1, 5)->boundingBox();
    EXPECT_GT(dress_->strip(1)->menu()->convertToWorldSpace(box.origin).x, 320.0f);
}

TEST_F(Wardrobe, TheShownTabAgainWobblesAndPutsTheButtonsBackAtTheTop) {
    showCategory(4);
    KivScrollingMenu* menu = dress_->strip(4)->menu();
    const engine::Vec2 top = menu->position();
    // Drag the strip up by 40 window points inside its column.
    const float x = 681 + 0.1f;
    down(x, 500);
    step();
    for (int i = 1; i <= 10; ++i) {
        move(x, 500 + 8.5f * i);
        step();
    }
    up(x, 585);
    run(0.5f);
    ASSERT_GT(menu->position().y, top.y + 10);

    tapTab(4);
    EXPECT_LT(dress_->tab(4)->scaleX(), 0.5f * kS);  // the wobble starts from a fifth
    EXPECT_GT(dress_->tab(4)->numberOfRunningActions(), 0u);
    run(kTabLock);
    EXPECT_EQ(dress_->currentCategory(), 4);
    EXPECT_TRUE(near(menu->position(), top));
    EXPECT_TRUE(near(stripAt(4), engine::Vec2(1, 1), 0.05f));
    EXPECT_FLOAT_EQ(dress_->strip(4)->scaleX(), 1.0f);
}

TEST_F(Wardrobe, ASecondTabTapWithinTheLockIsIgnored) {
    tapTab(1);
    run(0.5f);
    tapTab(3);
    EXPECT_EQ(dress_->currentCategory(), 1);
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    run(0.7f);
    tapTab(3);
    EXPECT_EQ(dress_->currentCategory(), 3);
}

TEST_F(Wardrobe, AnItemDressesTheKidWithItsPictureAChimeAndASparkle) {
    struct Case {
        int category, item;
        const char* picture;
        const char* sound;
        float sparkleX, sparkleY;
    } cases[] = {
        {1, 3, "Dress_shirt_3.png", "Shirt Change.m4a", 408, 438},
        {2, 7, "Dress_pent_7.png", "Pant Change.m4a", 407, 226},  // tag 1017
        {3, 10, "dress_shock_10.png", "Socks Change.m4a", 407, 105},
        {4, 1, "Dress_shoes_1.png", "Shoe Change.m4a", 407, 226},  // the shoes sparkle at the pants
        {5, 5, "dress_cap_5.png", "Hat Change.m4a", 407, 830},
        {6, 2, "Dress_goggle_2.png", "Goggles Change.m4a", 402, 690},
        {7, 9, "Dress_locket_9.png", "Goggles Change.m4a", 407, 480},  // the lockets chime as the goggles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        showCategory(c.category);
        trace_.clear();
        tapItem(c.category, c.item);
        KivImage* garment = dress_->garment(c.category);
        EXPECT_TRUE(garment->isVisible());
        EXPECT_EQ(pictureOf(garment), c.picture);
        EXPECT_EQ(effectsPlayed(c.sound), 1u);
        EXPECT_EQ(traced("sound ").size(), 1u);
        EXPECT_EQ(sparkles(), 1u);
        ASSERT_NE(dress_->sparkle(), nullptr);
        EXPECT_TRUE(near(dress_->sparkle()->position(), ref(c.sparkleX, c.sparkleY)));
        EXPECT_EQ(dress_->sparkle()->zOrder(), 10);
        EXPECT_FLOAT_EQ(dress_->sparkle()->scaleX(), kSx);
        run(0.35f);
    }
    // One of each at once.
    for (int c = 1; c <= 7; ++c) EXPECT_TRUE(dress_->garment(c)->isVisible()) << c;
}

TEST_F(Wardrobe, TheRemoveButtonTakesThePieceOffWithAClickAndASparkle) {
    struct Case {
        int category;
        float sparkleX, sparkleY;
    } cases[] = {{1, 408, 438}, {2, 407, 226}, {3, 407, 105}, {4, 407, 226}, {5, 407, 830}, {6, 402, 690}, {7, 407, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        showCategory(c.category);
        tapItem(c.category, 4);
        run(0.35f);
        trace_.clear();
        tapRemove(c.category);
        EXPECT_FALSE(dress_->garment(c.category)->isVisible());
        EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
        EXPECT_EQ(traced("sound ").size(), 1u);
        EXPECT_EQ(countTraced("log ___________________________________" + std::to_string(499 + c.category)), 1u);
        EXPECT_EQ(sparkles(), 1u);
        EXPECT_TRUE(near(dress_->sparkle()->position(), ref(c.sparkleX, c.sparkleY)));
        run(0.35f);
    }
    // Showing the category again does not bring the piece back.
    showCategory(2);
    EXPECT_FALSE(dress_->garment(2)->isVisible());
}

TEST_F(Wardrobe, TheSpacerOnlyWritesItsLogLine) {
    showCategory(2);
    trace_.clear();
    tapNode(dress_->stripButton(2, 0));
    EXPECT_EQ(countTraced("log ___________________________________100"), 1u);
    EXPECT_TRUE(traced("sound ").empty());
    EXPECT_EQ(sparkles(), 0u);
    for (int c = 1; c <= 7; ++c) EXPECT_FALSE(dress_->garment(c)->isVisible());
}

TEST_F(Wardrobe, ChangesWithinThreeTenthsOfASecondAreSilentButRemovalsAlwaysClick) {
    showCategory(1);
    trace_.clear();
    tapItem(1, 2);  // two frames
    EXPECT_EQ(dress_->changeSoundLock(), 1);
    run(0.2f - 2.0f / 60);
    tapItem(1, 5);  // 0.2 s after the first
    EXPECT_EQ(pictureOf(dress_->garment(1)), "Dress_shirt_5.png");
    EXPECT_EQ(effectsPlayed("Shirt Change.m4a"), 1u);
    tapRemove(1);  // inside the lock
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    EXPECT_FALSE(dress_->garment(1)->isVisible());
    run(0.2f - 4.0f / 60);
    tapItem(1, 8);  // 0.4 s after the first
    EXPECT_EQ(effectsPlayed("Shirt Change.m4a"), 2u);
    EXPECT_EQ(pictureOf(dress_->garment(1)), "Dress_shirt_8.png");
    EXPECT_TRUE(dress_->garment(1)->isVisible());
    EXPECT_EQ(sparkles(), 4u);  // every change and removal sparkles
}

TEST_F(Wardrobe, AnItemOfALeavingStripChangesNothing) {
    showCategory(5);
    tapTab(6);
    // The caps strip is still on its way out, under the finger.
    tapItem(5, 3);
    EXPECT_FALSE(dress_->garment(5)->isVisible());
    EXPECT_FALSE(dress_->garment(6)->isVisible());
}

}  // namespace
