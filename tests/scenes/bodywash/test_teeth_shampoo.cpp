// The toothbrush's foam, the glass of water and the spit, and the shampoo
// spray on the lice.
#include "engine/audio.h"
#include "kit/KivParticle.h"
#include "tools_fixture.h"

namespace {

using bodywash_test::ToolsTest;
using screen_test::near;

class Teeth : public ToolsTest {
protected:
    // Picks the toothbrush and makes `strokes` moves over the lips, one foam
    // particle each; the finger stays down.
    void brush(int strokes) {
        pick(kIconX, kBrushY);
        for (int i = 0; i < strokes; ++i) {
            moveTo(300 + static_cast<float>(i % 3), 540);
            step();
        }
    }
    int foamShown() const {
        int n = 0;
        for (KivImage* f : wash_->tooth_foam) n += !f->fetchHidden();
        return n;
    }
    // Brushes long enough for the teeth star and lifts: the glass comes.
    void brushForTheGlass() {
        brush(46);
        lift(300, 540);
        run(1.1f);
    }
};

TEST_F(Teeth, AShortBrushingIsTakenBackAtTheLiftALongerOneStays) {
    struct Case {
        int strokes;
        int kept;
    } cases[] = {{10, 0}, {11, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strokes);
        HelloWorld* w = openUndressed();
        brush(c.strokes);
        EXPECT_EQ(w->brush_count, c.strokes);
        EXPECT_EQ(foamShown(), c.strokes);
        EXPECT_TRUE(playing("Brush.m4a"));
        lift(300, 540);
        EXPECT_FALSE(playing("Brush.m4a"));
        EXPECT_EQ(w->brush_count, c.kept);
        EXPECT_EQ(foamShown(), c.kept);  // particle 0 too
        EXPECT_TRUE(w->toothbrush->fetchHidden());
        director().reset();
    }
}

TEST_F(Teeth, TheGlassComesOnlyAfterAWholeBrushingAndOnlyAtATouchEnd) {
    HelloWorld* w = openUndressed();
    brush(46);
    EXPECT_EQ(w->star_teeth, 1);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 1u);
    EXPECT_EQ(w->glass_offered, 0);
    lift(300, 540);
    EXPECT_EQ(w->glass_offered, 1);
    run(1.1f);
    EXPECT_TRUE(near(w->water_glass->position(), ref(605, 240), 0.05f));
    EXPECT_TRUE(near(w->glass_plate->position(), ref(630, 210), 0.05f));

    // Another tool takes it back and the count starts again.
    pick(kIconX, kTowelY);
    moveTo(150, 900);
    lift(150, 900);
    EXPECT_EQ(w->glass_offered, 0);
    EXPECT_EQ(w->brush_count, 0);
    EXPECT_EQ(foamShown(), 0);
    run(1.1f);
    EXPECT_TRUE(near(w->water_glass->position(), ref(605, -440), 0.05f));

    // The teeth star is still on; eleven particles are not a brushing.
    brush(11);
    lift(300, 540);
    EXPECT_EQ(w->brush_count, 11);
    EXPECT_EQ(w->glass_offered, 0);
    brush(34);
    lift(300, 540);
    EXPECT_EQ(w->glass_offered, 1);
}

TEST_F(Teeth, TheGlassPoursOnceTheKidSpitsAndTheStarCanComeAgain) {
    HelloWorld* w = openUndressed();
    brushForTheGlass();
    ASSERT_EQ(w->glass_offered, 1);
    down(605, 240);
    step();
    EXPECT_EQ(w->active_tool, HelloWorld::GlassTool);
    moveTo(520, 610);
    EXPECT_EQ(w->active_tool, HelloWorld::GlassPouring);
    EXPECT_EQ(w->glass_used, 1);
    lift(520, 610);
    EXPECT_EQ(w->active_tool, HelloWorld::GlassPouring);
    // Touching the pouring glass does not pick it again.
    const engine::Vec2 glass = refAt(w->water_glass);
    tap(glass.x, glass.y);
    EXPECT_EQ(w->active_tool, HelloWorld::GlassPouring);
    run(2.2f);
    EXPECT_EQ(effectsPlayed("12Water.m4a"), 1u);
    EXPECT_EQ(effectsPlayed("Spitting.m4a"), 1u);
    EXPECT_EQ(w->rinsed, 1);
    EXPECT_EQ(w->star_teeth, 0);
    EXPECT_EQ(w->brush_count, 0);
    EXPECT_EQ(w->active_tool, HelloWorld::NoTool);
    EXPECT_EQ(foamShown(), 0);
    EXPECT_TRUE(w->bad_teeth->fetchHidden());
    EXPECT_EQ(pictureOf(w->lipsSprite()), "brush-teeth.png");
    run(4.1f);  // the spit has gone down and is back at its place, unseen
    EXPECT_EQ(w->spit->scaleX(), 0.0f);

    // Brushing again starts a new cycle, the bad teeth gone for good.
    brush(46);
    EXPECT_EQ(w->rinsed, 0);
    EXPECT_EQ(w->teeth_clean, 1);
    EXPECT_TRUE(w->bad_teeth->fetchHidden());
    EXPECT_EQ(w->star_teeth, 1);
    EXPECT_EQ(effectsPlayed("Goggles Change.m4a"), 2u);
    lift(300, 540);
    EXPECT_EQ(w->glass_offered, 1);
}

class Shampoo : public ToolsTest {};

TEST_F(Shampoo, SprayFoamsTheLiceOnlyOnceTheBroomHasCome) {
    HelloWorld* w = openUndressed();
    pick(kIconX, kShampooY);
    EXPECT_TRUE(playing("12Spray.m4a"));
    moveTo(300, 620);
    EXPECT_FALSE(w->spray_cloud->fetchHidden());
    EXPECT_TRUE(w->spray_particles->isVisible());
    for (int i = 0; i < HelloWorld::kLice; ++i) EXPECT_EQ(w->lice_state[i], 0);
    EXPECT_EQ(effectsPlayed("Shampoo press.m4a"), 0u);
    lift(300, 620);
    EXPECT_FALSE(playing("12Spray.m4a"));
    EXPECT_TRUE(w->spray_cloud->fetchHidden());
    EXPECT_FALSE(w->spray_particles->isVisible());
    run(0.6f);
    for (KivImage* foam : w->lice_foam) EXPECT_EQ(foam->scaleX(), 0.0f);

    w->shampoo_enabled = 1;
    pick(kIconX, kShampooY);
    moveTo(300, 620);
    moveTo(300, 620);
    EXPECT_EQ(effectsPlayed("Shampoo press.m4a"), 3u);
    EXPECT_EQ(w->lice_state[3], 0);
    moveTo(400, 590);
    EXPECT_EQ(effectsPlayed("Shampoo press.m4a"), 4u);
    for (int i = 0; i < HelloWorld::kLice; ++i) EXPECT_EQ(w->lice_state[i], 2);
    lift(400, 590);
    run(1.2f);
    for (KivImage* foam : w->lice_foam) EXPECT_NEAR(foam->scaleX(), kS, 1e-4);
    EXPECT_TRUE(loopsStillOn().empty());
}

}  // namespace
