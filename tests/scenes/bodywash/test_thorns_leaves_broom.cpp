// Thorns pulled out of the skin, leaves combed out of the hair, the broom that
// sweeps them up: real touches on the scene as the undressing leaves it.
#include <cmath>

#include "engine/audio.h"
#include "tools_fixture.h"

namespace {

using bodywash_test::ToolsTest;
using screen_test::near;

class Thorns : public ToolsTest {
protected:
    // The middle of thorn k's box, as a reference point.
    engine::Vec2 thornAt(int k) const {
        const engine::Rect box = wash_->thorns[k]->boundingBox();
        return refOf(engine::Vec2(box.midX(), box.midY()));
    }
    // Grabs thorn k and pulls it straight up by `points` window points.
    engine::Vec2 pull(int k, float points) {
        const engine::Vec2 at = thornAt(k);
        down(at.x, at.y);
        step();
        moveTo(at.x, at.y + points / kSy);
        return engine::Vec2(at.x, at.y + points / kSy);
    }
    // Pulls thorn k out and lets it fall.
    void pullOut(int k) {
        const engine::Vec2 to = pull(k, 45);
        lift(to.x, to.y);
    }
};

TEST_F(Thorns, StretchFollowsThePullAndPopsFromTheOneThreeRow) {
    // Pull in window points (the stored distance is truncated; half a point
    // more keeps the whole number), and the skin's and thorn's vertical scales
    // in units of s, or 0 for "as grabbed" (0.8 fitted).
    struct Case {
        float points;
        int soapCount;
        float skin, thorn;
        bool pops;
    } cases[] = {
        {0.0f, 0, 0.7f, 1.05f, false},
        {3.5f, 0, 0.8f, 1.1f, false},
        {11.5f, 0, 1.0f, 1.2f, false},   // 11 points: (sx, s)
        {22.5f, 0, 1.2f, 1.3f, false},   // 22 points: (sx, 1.2 s), no pop
        {23.5f, 0, 0, 0, true},          // 23 points: the 1.3 s row, which pops at 320 x 480
        {30.5f, 0, 0, 0, true},          // 1.35 s
        {37.6f, 0, 0, 0, false},         // 85 s at once: between 80 s and 90 s nothing changes
        {45.0f, 0, 0, 0, true},          // beyond 90 s
        {30.5f, 10, 0, 0, false},        // soaped more than 9 times: no stretch, no pop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        HelloWorld* w = openUndressed();
        ASSERT_NE(w, nullptr);
        w->soap_count = c.soapCount;
        const int k = 6;
        pull(k, c.points);
        EXPECT_EQ(w->grabbed_thorn, k);
        EXPECT_EQ(w->thorn_state[k], c.pops ? 2 : 1);
        if (c.pops) {
            EXPECT_TRUE(w->thorns[k]->fetchHidden());
            EXPECT_FALSE(w->thorn_falls[k]->fetchHidden());
            EXPECT_TRUE(near(w->thorn_falls[k]->position(), w->touch_point));
            EXPECT_EQ(effectsPlayed("12Throan.m4a"), 1u);
            EXPECT_EQ(w->thorns_pulled, 1);
        } else {
            const float skinY = c.skin > 0 ? c.skin * kS : 0.8f * kSy;
            const float thornY = c.thorn > 0 ? c.thorn * kS : 0.8f * kSy;
            EXPECT_NEAR(w->thorn_skins[k]->scaleY(), skinY, 1e-6);
            EXPECT_NEAR(w->thorns[k]->scaleY(), thornY, 1e-6);
            EXPECT_NEAR(w->thorn_skins[k]->scaleX(), c.skin > 0 ? kSx : 0.8f * kSx, 1e-6);
            EXPECT_EQ(effectsPlayed("12Throan.m4a"), 0u);
        }
        director().reset();
    }
}

TEST_F(Thorns, BeyondNinetySTheThornStandsTallAndPops) {
    HelloWorld* w = openUndressed();
    pull(6, 45);
    EXPECT_EQ(w->thorn_state[6], 2);
    EXPECT_NEAR(w->thorns[6]->scaleY(), 1.5f * kS, 1e-6);
    EXPECT_FLOAT_EQ(w->thorns[6]->anchorPoint().y, 0.5f);
}

TEST_F(Thorns, ALetGoBeforeThePopSpringsBackAndCanBeGrabbedAgain) {
    HelloWorld* w = openUndressed();
    const engine::Vec2 to = pull(3, 11.5f);
    lift(to.x, to.y);
    EXPECT_EQ(w->thorn_state[3], 1);
    EXPECT_EQ(w->thorn_grab, 0);
    EXPECT_EQ(w->thorn_drag, 0);
    run(0.3f);
    EXPECT_NEAR(w->thorn_skins[3]->scaleX(), 0.8f * kS, 1e-5);
    EXPECT_NEAR(w->thorn_skins[3]->scaleY(), 0.8f * kS, 1e-5);
    EXPECT_NEAR(w->thorns[3]->scaleY(), 0.8f * kS, 1e-5);
    EXPECT_EQ(w->thorns_dropped, 0);

    pull(3, 23.5f);
    EXPECT_EQ(w->thorn_state[3], 2);
    EXPECT_EQ(w->thorn_grab, 2);
}

TEST_F(Thorns, ATouchEndWithNoThornEverHeldTouchesNoThorn) {
    // The index of the held thorn is still -1: the let-go must not read
    // before the start of the thorn table (the sanitizer build stops there).
    HelloWorld* w = openUndressed();
    ASSERT_EQ(w->grabbed_thorn, -1);
    tap(740, 980);
    EXPECT_EQ(w->grabbed_thorn, -1);
    EXPECT_EQ(w->thorns_dropped, 0);
    for (int state : w->thorn_state) EXPECT_EQ(state, 0);
}

TEST_F(Thorns, TheStarComesOnceWithTheTenthThornAndTheHintGoes) {
    HelloWorld* w = openUndressed();
    for (int k = 0; k < 9; ++k) {
        pullOut(k);
        run(0.1f);
    }
    EXPECT_EQ(w->thorns_dropped, 9);
    EXPECT_EQ(w->star_thorns, 0);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 0u);
    pullOut(9);
    EXPECT_EQ(w->thorns_pulled, 10);
    EXPECT_EQ(w->thorns_dropped, 10);
    EXPECT_EQ(w->star_thorns, 1);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 1u);
    EXPECT_EQ(w->task_hints[1]->scaleX(), 0.0f);
    tap(740, 980);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 1u);
    // The dropped thorns lie on the floor strip.
    run(1.1f);
    for (int k = 0; k < HelloWorld::kThorns; ++k) {
        const engine::Vec2 at = refAt(w->thorn_falls[k]);
        EXPECT_GE(at.y, 59.0f);
        EXPECT_LE(at.y, 91.0f);
    }
}

class Leaves : public ToolsTest {};

TEST_F(Leaves, TheCombDropsOneLeafAboutEveryHalfSecondThenTheHairStar) {
    HelloWorld* w = openUndressed();
    pick(kIconX, kCombY);
    int seen = 0;
    for (int i = 0; i < 7; ++i) {
        stroke(330, 730, 340, 735, 0.55f);
        EXPECT_EQ(w->leaves_removed, ++seen);
        EXPECT_TRUE(w->leaves[i]->fetchHidden());
        EXPECT_FALSE(w->leaf_falls[i]->fetchHidden());
        if (i < 6) {
            EXPECT_FALSE(w->leaves[i + 1]->fetchHidden());
        }
    }
    // The move after the seventh leaf gives the star, once.
    EXPECT_EQ(w->hair_state, 1);
    EXPECT_EQ(w->star_hair, 1);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 1u);
    stroke(330, 730, 340, 735, 0.6f);
    EXPECT_EQ(w->leaves_removed, 7);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 1u);
    lift(330, 730);
    EXPECT_TRUE(w->comb->fetchHidden());
    EXPECT_EQ(w->active_tool, HelloWorld::NoTool);
}

TEST_F(Leaves, TheCombHumsOnlyOverTheLiceAndFallsSilentWhenLifted) {
    HelloWorld* w = openUndressed();
    pick(kIconX, kCombY);
    moveTo(150, 300);  // nowhere near the hair
    EXPECT_EQ(effectsPlayed("brushing hair.m4a"), 0u);
    moveTo(330, 730);  // over the hair and louse 2
    EXPECT_TRUE(playing("brushing hair.m4a"));
    moveTo(150, 300);
    EXPECT_FALSE(playing("brushing hair.m4a"));
    moveTo(330, 730);
    EXPECT_TRUE(playing("brushing hair.m4a"));
    lift(330, 730);
    EXPECT_FALSE(playing("brushing hair.m4a"));
    EXPECT_EQ(effectsPlayed("brushing hair.m4a"), 2u);
    // After the hair star the comb is silent.
    w->star_hair = 1;
    pick(kIconX, kCombY);
    moveTo(330, 730);
    EXPECT_EQ(effectsPlayed("brushing hair.m4a"), 2u);
    lift(330, 730);
}

class Broom : public ToolsTest {};

TEST_F(Broom, ComesOnlyWithTenThornsDroppedAndTheHairCombedAndBlocksTheMenu) {
    struct Case {
        int dropped, hair;
        bool comes;
    } cases[] = {{9, 1, false}, {10, 0, false}, {10, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped * 10 + c.hair);
        HelloWorld* w = openUndressed();
        w->thorns_dropped = c.dropped;
        w->hair_state = c.hair;
        w->star_thorns = w->star_hair = 1;
        tap(740, 980);
        run(1.1f);
        EXPECT_EQ(w->shampoo_enabled, c.comes ? 1 : 0);
        EXPECT_EQ(w->menu_state, c.comes ? HelloWorld::MenuClosing : HelloWorld::MenuClosed);
        EXPECT_EQ(w->settings_button->fetchHidden(), c.comes);
        EXPECT_EQ(w->legcare_button->fetchHidden(), c.comes);
        EXPECT_TRUE(near(w->broom->position(), c.comes ? ref(277, 156) : ref(-634, 156), 0.05f));
        EXPECT_TRUE(near(w->dustpan->position(), c.comes ? ref(620, 156) : ref(1634, 156), 0.05f));
        if (c.comes) {
            // The settings button does nothing while the broom waits.
            tap(710, 65);
            run(1.1f);
            EXPECT_EQ(w->menu_state, HelloWorld::MenuClosing);
            EXPECT_TRUE(w->home_button->fetchHidden());
        }
        director().reset();
    }
}

TEST_F(Broom, SweepsOnceAndGivesTheMenuBack) {
    HelloWorld* w = openUndressed();
    w->thorns_dropped = 10;
    w->hair_state = 1;
    w->star_thorns = w->star_hair = 1;
    tap(740, 980);
    run(1.1f);
    tap(277, 156);
    EXPECT_EQ(w->broom_used, 1);
    EXPECT_TRUE(playing("sweeping.m4a"));
    run(0.6f);
    for (int k = 0; k < HelloWorld::kThorns; ++k) {
        const engine::Vec2 at = refAt(w->thorns[k]);
        EXPECT_GE(at.x, 559.0f);
        EXPECT_LE(at.x, 631.0f);
    }
    run(0.6f);  // the sweep ends 1.1 s after the touch
    EXPECT_EQ(w->hair_state, 2);
    EXPECT_FALSE(playing("sweeping.m4a"));
    EXPECT_EQ(w->menu_state, HelloWorld::MenuClosed);
    EXPECT_FALSE(w->settings_button->fetchHidden());
    EXPECT_FALSE(w->legcare_button->fetchHidden());
    run(1.1f);
    EXPECT_TRUE(near(w->broom->position(), ref(-500, 156), 0.05f));
    EXPECT_TRUE(near(w->leaf_falls[0]->position(), ref(1020, 156), 0.05f));
    tap(277, 156);  // nothing there any more, and it works only once anyway
    EXPECT_EQ(effectsPlayed("sweeping.m4a"), 1u);
}

}  // namespace
