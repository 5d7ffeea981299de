// The shorts wardrobe (opened from its icon, again and again) and the hat
// wardrobe (opened once all lice are foamed, used once).
#include <string>

#include "kit/KivParticle.h"
#include "tools_fixture.h"

namespace {

using bodywash_test::ToolsTest;
using screen_test::near;

class Wardrobes : public ToolsTest {
protected:
    static constexpr float kCloseX = 650, kCloseY = 875;

    void openShorts() {
        tap(kIconX, kShortsY);
        run(1.4f);  // the last tiles have slid in
    }
    // The sparkles (made from "puzzleExplosion.plist") on the scene.
    std::vector<KivParticle*> sparkles() const {
        std::vector<KivParticle*> out;
        for (engine::Node* child : wash_->children()) {
            if (auto* p = dynamic_cast<KivParticle*>(child); p && p != wash_->spray_particles) out.push_back(p);
        }
        return out;
    }
    // Foams all four lice with the shampoo and keeps the finger down.
    void sprayAllLice() {
        wash_->shampoo_enabled = 1;
        pick(kIconX, kShampooY);
        moveTo(300, 620);
        moveTo(400, 590);
    }
};

TEST_F(Wardrobes, ClosingWithoutAChoiceGivesNoSparkleAChoiceGivesItAfterOneAndAHalfSeconds) {
    HelloWorld* w = openUndressed();
    openShorts();
    EXPECT_EQ(w->scene_mode, HelloWorld::WardrobeOpen);
    EXPECT_EQ(w->shorts_picked, 0);
    EXPECT_NEAR(w->shorts_wardrobe->scaleX(), 1.0f, 1e-3);
    EXPECT_TRUE(near(w->shorts_tiles[0]->position(), ref(190, 770), 0.05f));
    EXPECT_TRUE(near(w->shorts_tiles[9]->position(), ref(550, 170), 0.05f));
    tap(kCloseX, kCloseY);
    run(1.0f);
    EXPECT_EQ(w->scene_mode, HelloWorld::FreePlay);
    EXPECT_EQ(w->shorts_wardrobe->scaleX(), 0.0f);
    EXPECT_EQ(effectsPlayed("Hat Change.m4a"), 0u);
    EXPECT_TRUE(near(w->shorts_tiles[0]->position(), ref(-190, 770)));
    EXPECT_EQ(pictureOf(w->shorts_worn), "Shorts (1).png");

    openShorts();
    tap(550, 620);  // tile 7
    EXPECT_EQ(pictureOf(w->shorts_worn), "Shorts (7).png");
    run(1.4f);
    EXPECT_EQ(effectsPlayed("Hat Change.m4a"), 0u);
    run(0.2f);
    EXPECT_EQ(effectsPlayed("Hat Change.m4a"), 1u);
    ASSERT_EQ(sparkles().size(), 1u);
    EXPECT_TRUE(near(sparkles()[0]->position(), ref(450, 288)));
    EXPECT_EQ(w->scene_mode, HelloWorld::FreePlay);
}

TEST_F(Wardrobes, TheMenuIsOpenOrClosedAfterAWardrobeAsItWasBefore) {
    struct Case {
        bool menuOpen;
        int after;
    } cases[] = {{false, HelloWorld::MenuClosed}, {true, HelloWorld::MenuOpen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuOpen);
        HelloWorld* w = openUndressed();
        if (c.menuOpen) {
            tap(710, 65);
            run(1.1f);
            ASSERT_EQ(w->menu_state, HelloWorld::MenuOpen);
        }
        openShorts();
        // While the wardrobe is open the settings button does nothing.
        tap(710, 65);
        run(1.1f);
        tap(550, 470);  // tile 8
        run(1.6f);
        EXPECT_EQ(w->menu_state, c.after);
        EXPECT_EQ(w->home_button->fetchHidden(), !c.menuOpen);
        EXPECT_EQ(pictureOf(w->shorts_worn), "Shorts (8).png");
        director().reset();
    }
}

TEST_F(Wardrobes, TheCloseButtonPlaceDoesNothingBeforeTheWardrobeOpens) {
    HelloWorld* w = openUndressed();
    tap(kCloseX, kCloseY);
    run(0.7f);
    EXPECT_EQ(w->shorts_picked, 1);
    EXPECT_EQ(w->shorts_closed_empty, 0);
    EXPECT_EQ(effectsPlayed("button.m4a"), 0u);
    EXPECT_EQ(w->scene_mode, HelloWorld::FreePlay);
}

TEST_F(Wardrobes, TheHatWardrobeOpensAtTheTouchEndAfterTheFourthLouseOnce) {
    HelloWorld* w = openUndressed();
    sprayAllLice();
    EXPECT_EQ(w->scene_mode, HelloWorld::FreePlay);
    lift(400, 590);
    EXPECT_EQ(w->scene_mode, HelloWorld::WardrobeOpen);
    EXPECT_EQ(w->hat_picked, 0);
    run(0.3f);
    const float midway = w->hat_wardrobe->scaleX();
    tap(740, 980);  // outside the tiles: the opening is not started over
    run(0.3f);
    EXPECT_NEAR(w->hat_wardrobe->scaleX(), 1.0f, 1e-3) << "was " << midway;
    run(0.8f);
    EXPECT_TRUE(near(w->hat_tiles[2]->position(), ref(190, 450), 0.05f));
    tap(190, 450);  // hat 3
    EXPECT_EQ(w->hats_done, 1);
    EXPECT_FALSE(w->hat->fetchHidden());
    EXPECT_EQ(pictureOf(w->hat), "Hats (3).png");
    for (KivImage* foam : w->lice_foam) EXPECT_TRUE(foam->fetchHidden());
    tap(550, 450);  // the tiles are locked now
    EXPECT_EQ(pictureOf(w->hat), "Hats (3).png");
    run(1.6f);
    EXPECT_EQ(effectsPlayed("Hat Change.m4a"), 1u);
    EXPECT_EQ(w->scene_mode, HelloWorld::FreePlay);
    EXPECT_EQ(w->hat_wardrobe->scaleX(), 0.0f);
    tap(740, 980);
    run(0.6f);
    EXPECT_EQ(w->scene_mode, HelloWorld::FreePlay);
    EXPECT_EQ(w->hat_wardrobe->scaleX(), 0.0f);
}

TEST_F(Wardrobes, AToolPickedJustBeforeTheHatWardrobeDoesNotReopenFreePlayUnderIt) {
    // The shampoo's free-play hand-back comes 0.7 s after the pick; the
    // wardrobe has opened by then and keeps the scene in its mode.
    HelloWorld* w = openUndressed();
    w->shampoo_enabled = 1;
    down(kIconX, kShampooY);
    step();
    moveTo(300, 620);
    moveTo(400, 590);
    lift(400, 590);
    ASSERT_EQ(w->scene_mode, HelloWorld::WardrobeOpen);
    run(0.8f);
    EXPECT_EQ(w->scene_mode, HelloWorld::WardrobeOpen);
    tap(kIconX, kShortsY);  // the shorts wardrobe cannot open on top of it
    EXPECT_EQ(w->shorts_picked, 1);
    EXPECT_EQ(w->shorts_wardrobe->scaleX(), 0.0f);
}

}  // namespace
