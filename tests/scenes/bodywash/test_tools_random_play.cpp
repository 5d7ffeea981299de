// Tools against a restless finger: every dragged tool under the finger in the
// frame of the move, and minutes of random picks, drags and taps that keep
// every counter within its table (the sanitizer build also stops at any index
// outside one) and leave no loop playing once the finger is up.
#include <random>

#include "tools_fixture.h"

namespace {

using bodywash_test::ToolsTest;
using screen_test::near;

class Restless : public ToolsTest {};

TEST_F(Restless, EveryDraggedToolIsUnderTheFingerInTheFrameOfTheMove) {
    struct Case {
        float iconY;
        KivImage* HelloWorld::*tool;
    } cases[] = {
        {kTowelY, &HelloWorld::towel},    {kCombY, &HelloWorld::comb},
        {kSoapY, &HelloWorld::soap},      {kBrushY, &HelloWorld::toothbrush},
        {kShampooY, &HelloWorld::shampoo_bottle},
    };
    HelloWorld* w = openUndressed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iconY);
        pick(kIconX, c.iconY);
        for (engine::Vec2 p : {engine::Vec2(300, 300), engine::Vec2(520, 640)}) {
            moveTo(p.x, p.y);
            EXPECT_FALSE((w->*c.tool)->fetchHidden());
            EXPECT_TRUE(near((w->*c.tool)->position(), ref(p.x, p.y), 0.01f));
        }
        lift(520, 640);
        run(0.3f);
    }
    down(kShowerX, kShowerY);
    step();
    moveTo(600, 500);
    EXPECT_TRUE(near(w->shower_body->position(), engine::Vec2(ref(600, 500).x - 150 * kSx, ref(600, 500).y + 80 * kSx)));
    lift(600, 500);
}

TEST_F(Restless, RandomPlayKeepsEveryCountWithinItsTable) {
    HelloWorld* w = openUndressed();
    w->shampoo_enabled = 1;
    std::mt19937 random(2026);
    auto in = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const float icons[] = {kShortsY, kTowelY, kCombY, kSoapY, kBrushY, kShampooY};
    for (int episode = 0; episode < 120; ++episode) {
        const int kind = static_cast<int>(random() % 4);
        if (kind == 0) {
            down(kIconX, icons[random() % 6]);
        } else if (kind == 1) {
            down(kShowerX, kShowerY);
        } else {
            // A thorn, the glass, the broom, a tile or nothing; not the menu
            // corner, whose buttons leave the scene.
            down(in(0, 640), in(0, 1024));
        }
        step();
        const int moves = static_cast<int>(random() % 90);
        for (int i = 0; i < moves; ++i) moveTo(in(250, 700), in(100, 900));
        lift(in(0, 640), in(0, 1024));
        run(in(0, 1.2f));
        ASSERT_EQ(screen<HelloWorld>(), w) << "episode " << episode;
        EXPECT_TRUE(loopsStillOn().empty()) << "episode " << episode;
        EXPECT_GE(w->grabbed_thorn, -1);
        EXPECT_LT(w->grabbed_thorn, HelloWorld::kThorns);
        EXPECT_LE(w->thorns_pulled, HelloWorld::kThorns);
        EXPECT_LE(w->thorns_dropped, HelloWorld::kThorns);
        EXPECT_LE(w->leaves_removed, HelloWorld::kLeaves);
        EXPECT_LE(w->soap_count, 45);
        EXPECT_LE(w->bubbles_washed, HelloWorld::kBubbles);
        EXPECT_GE(w->brush_count, 0);
        EXPECT_LE(w->brush_count, HelloWorld::kToothFoam);
        EXPECT_GE(w->body_mud_alpha, 0);
        EXPECT_GE(w->legs_mud_alpha, 0);
        trace_.clear();
    }
}

TEST_F(Restless, LeavingWithTheBackKeyMidDragStopsEveryLoop) {
    openUndressed();
    pick(kIconX, kTowelY);
    moveTo(450, 400);
    ASSERT_TRUE(playing("towel rub.m4a"));
    back();
    run(0.2f);
    EXPECT_NE(screen<HelloWorld>(), wash_);
    EXPECT_FALSE(playing("towel rub.m4a"));
    EXPECT_TRUE(loopsStillOn().empty());
}

}  // namespace
