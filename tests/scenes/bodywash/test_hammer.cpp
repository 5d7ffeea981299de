// Breaking the obstacle: three blows, each held on the obstacle for a while.
#include "bodywash_fixture.h"

namespace {

using bodywash_test::BodyWashTest;
using screen_test::near;

class Hammer : public BodyWashTest {};

TEST_F(Hammer, TheButtonTakesTheHammerAndWarnsEachTime) {
    HelloWorld* wash = open();
    grabHammer();
    EXPECT_EQ(wash->active_tool, HelloWorld::HammerTool);
    EXPECT_EQ(effectsPlayed("Be Carefull.m4a"), 1u);
    up(kHammerX, kHammerY);
    step();
    EXPECT_EQ(wash->active_tool, HelloWorld::NoTool);
    const std::string first = traced("sound Be Carefull.m4a id=").front();
    const std::string id = first.substr(first.find("id=") + 3, first.find(' ', first.find("id=")) - first.find("id=") - 3);
    down(kHammerX, kHammerY);
    step();
    // The warning before is stopped by its id, then it plays again.
    EXPECT_EQ(effectsPlayed("Be Carefull.m4a"), 2u);
    EXPECT_GE(traceIndex("sound-stop id=" + id), 0);
}

TEST_F(Hammer, EachBlowMustBeHeldOnTheObstacle) {
    // Held seconds before the finger moves off, and the break stage after.
    struct Case {
        float held;
        int stage;
    } cases[] = {{1.9f, 0}, {2.05f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        HelloWorld* wash = open(1, HelloWorld::BrickWall);
        grabHammer();
        holdOnObstacle(c.held);
        holdAt(200, 900, 0.5f);  // off the obstacle
        EXPECT_EQ(wash->break_stage, c.stage);
        EXPECT_EQ(wash->obstacle_front->fetchHidden(), c.stage == 1);
        EXPECT_FALSE(scheduled(&HelloWorld::barel_effect));
        director().reset();
    }
}

TEST_F(Hammer, TheFastestBreakTakesSixSecondsOfHolding) {
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        HelloWorld* wash = open(1, kind);
        grabHammer();
        holdOnObstacle(5.95f);  // 2.0 + 1.5 + 1 (the pieces settle) + 1.5
        EXPECT_EQ(wash->hammer_done, 0);
        EXPECT_EQ(wash->break_stage, 2);
        trace_.clear();
        holdOnObstacle(0.1f);
        EXPECT_EQ(wash->hammer_done, 1);
        EXPECT_EQ(wash->obstacle_cleared, 1);
        EXPECT_EQ(wash->scene_mode, HelloWorld::FreePlay);
        EXPECT_EQ(wash->active_tool, HelloWorld::NoTool);
        EXPECT_EQ(wash->hint_step, 0);
        const char* breakSound = kind == 1 ? "Barrel breaking.m4a" : kind == 2 ? "Brick break.m4a" : "Snow break.m4a";
        EXPECT_EQ(effectsPlayed(breakSound), 1u);
        EXPECT_EQ(effectsPlayed("1Excellent.m4a"), 1u);
        EXPECT_LT(traceIndexOfPrefix(std::string("sound ") + breakSound), traceIndexOfPrefix("sound 1Excellent.m4a"));
        EXPECT_EQ(traced("particle smoke_particle.plist").size(), 1u);
        EXPECT_TRUE(wash->hammer->fetchHidden());
        EXPECT_FALSE(wash->hammer_button->fetchHidden());
        EXPECT_TRUE(near(wash->hammer_plate->position(), ref(630, 310)));
        // The pieces scatter onto the floor.
        run(2.1f);
        for (int i = 0; i < wash->pieceCount(); ++i) {
            const float y = refOf(wash->obstacle_pieces[i]->position()).y;
            EXPECT_TRUE(y >= 129.9f && y <= 150.1f) << i;
        }
        // The plate and the button leave through the bottom edge.
        EXPECT_TRUE(near(wash->hammer_plate->position(), ref(630, -1010)));
        EXPECT_TRUE(near(wash->hammer_button->position(), ref(605, -1033)));
        director().reset();
    }
}

TEST_F(Hammer, LiftingTheFingerPutsItAllBackAndCancelsTheStep) {
    HelloWorld* wash = open();
    grabHammer();
    holdOnObstacle(1.0f);
    EXPECT_FALSE(wash->hammer->fetchHidden());
    EXPECT_TRUE(wash->hammer_button->fetchHidden());
    EXPECT_TRUE(near(wash->hammer_plate->position(), ref(630, -533)));
    EXPECT_TRUE(scheduled(&HelloWorld::barel_effect));
    EXPECT_TRUE(wash->arrow->fetchHidden());
    up(onObstacle().x, onObstacle().y);
    step();
    EXPECT_FALSE(scheduled(&HelloWorld::barel_effect));
    EXPECT_EQ(wash->hammer_hit_state, 0);
    EXPECT_EQ(wash->active_tool, HelloWorld::NoTool);
    EXPECT_TRUE(wash->hammer->fetchHidden());
    EXPECT_TRUE(near(wash->hammer->position(), ref(605, 333)));
    EXPECT_FLOAT_EQ(wash->hammer->fetchRotation(), 0);
    EXPECT_FALSE(wash->hammer_button->fetchHidden());
    EXPECT_TRUE(near(wash->hammer_plate->position(), ref(630, 310)));
    // The arrow comes back at once in the obstacle phase.
    EXPECT_FALSE(wash->arrow->fetchHidden());
    run(2.0f);
    EXPECT_EQ(wash->break_stage, 0);
}

TEST_F(Hammer, OneBlowSoundASwingWhileOnTheObstacle) {
    HelloWorld* wash = open(1, HelloWorld::IceBlock);
    grabHammer();
    trace_.clear();
    holdOnObstacle(1.85f);  // swings of 0.1 + 0.8 s: blows at 0.1, 1.0 and 1.9 s... not yet the third
    EXPECT_EQ(effectsPlayed("Hammering on snow.m4a"), 2u);
    EXPECT_EQ(wash->hammer_swinging, 1);
    // Off the obstacle: the swing stops and the blow sound with it.
    holdAt(200, 900, 0.1f);
    EXPECT_EQ(wash->hammer_swinging, 0);
    EXPECT_EQ(wash->hammer->fetchRunAction(), 0u);
    EXPECT_FALSE(traced("sound-stop ").empty());
    holdAt(200, 900, 1.0f);
    EXPECT_EQ(effectsPlayed("Hammering on snow.m4a"), 2u);
}

TEST_F(Hammer, ALookPlayingKeepsTheKidFromFlinchingButNotTheSteps) {
    struct Case {
        bool lookPlaying;
        std::size_t aahs;
    } cases[] = {{false, 2}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookPlaying);
        HelloWorld* wash = open(1, HelloWorld::Barrel);
        grabHammer();
        holdOnObstacle(2.05f);
        ASSERT_EQ(wash->break_stage, 1);
        trace_.clear();
        // A long look before each of the next two steps.
        if (c.lookPlaying) wash->confusedExpression(0);
        holdOnObstacle(1.5f);
        EXPECT_EQ(wash->break_stage, 2);
        EXPECT_EQ(scheduled(&HelloWorld::hitExpression), !c.lookPlaying);
        holdOnObstacle(1.8f);
        // Shortly before the last step (a blink's rest look, pending, would cut a longer look short).
        if (c.lookPlaying) wash->confusedExpression(0);
        holdOnObstacle(0.8f);
        EXPECT_EQ(wash->hammer_done, 1);
        EXPECT_EQ(effectsPlayed("Aah.m4a"), c.aahs);
        director().reset();
    }
}

}  // namespace
