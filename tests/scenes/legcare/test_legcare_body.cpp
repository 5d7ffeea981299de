// The body phase of the leg-care scene: picking a tool, the germs and the
// plate, the nails and the broom, the ears, the spray, and the clock that
// brings in the leg.
#include <string>

#include "kit/KivParticle.h"
#include "legcare_fixture.h"

namespace {

using legcare_test::LegCareTest;
using legcare_test::near;

// Plays the body jobs with queued touches and reads the outcome from the scene's state, its node
// positions, the bursts on show and the trace of sounds. Each test waits for the tray first,
// because a tool is taken by touching its icon where it comes to rest. The jobs move through
// numbered states or done flags, and time has to run between gestures for plate, broom and clock.
// When germs, nails, ears and spray are all done, a check shows the clock, and the leg phase
// starts about 2 s after it rings.
TEST_F(LegCareTest, ToolChangesOnlyAfterTheTouchEnds) {
    waitForTray();
    takeTool(LegCare::Tweezers);
    EXPECT_EQ(lc().currentTool(), LegCare::Tweezers);
    lift(80, 870);
    EXPECT_EQ(lc().currentTool(), LegCare::None);
    // A second finger on another icon while the tweezers are held changes nothing.
    takeTool(LegCare::Tweezers);
    director().queueTouchesBegin({2}, inView(80, 720));
    step();
    EXPECT_EQ(lc().currentTool(), LegCare::Tweezers);
}

TEST_F(LegCareTest, PlateComesUpOnAPickAndSlidesAwayWithTheGermsAtEveryTouchEnd) {
    waitForTray();
    const engine::Vec2 g = toRef(lc().germ(0)->fetchPosition());
    takeTool(LegCare::Tweezers);
    // The tip of the tweezers is 80 units above the finger, so the finger goes that far below the
    // germ.
    moveTo(g.x, g.y - 80);
    EXPECT_TRUE(lc().holdingGerm());
    EXPECT_EQ(pictureOf(lc().toolInHand(LegCare::Tweezers)), "leg_tweezer02.png");
    EXPECT_EQ(effectsPlayed("Chewing gum snatching.m4a"), 1u);
    // The pick sent the plate up; it is given time to arrive before the germ is carried over.
    run(1.1f);
    EXPECT_TRUE(near(lc().plate()->fetchPosition(), ref(630, 200)));
    moveTo(630, 200);
    // The move over the plate already drops the germ, before the finger lifts.
    EXPECT_FALSE(lc().holdingGerm());
    EXPECT_EQ(lc().germState(0), 2);
    EXPECT_EQ(effectsPlayed("12Plaquer.m4a"), 1u);
    const engine::Vec2 onPlate = toRef(lc().germ(0)->fetchPosition());
    // A dropped germ lands somewhere in a strip from 540 to 630 across and 195 to 210 up; the 0.01
    // absorbs rounding in the conversion to window points and back.
    EXPECT_GE(onPlate.x, 540 - 0.01f);
    EXPECT_LE(onPlate.x, 630 + 0.01f);
    EXPECT_GE(onPlate.y, 195 - 0.01f);
    EXPECT_LE(onPlate.y, 210 + 0.01f);
    lift(630, 200);
    EXPECT_EQ(lc().germJob(), 1);
    run(1.1f);
    EXPECT_TRUE(near(lc().plate()->fetchPosition(), ref(630, -310)));
    EXPECT_TRUE(near(lc().germ(0)->fetchPosition(), ref(630, -310)));
    EXPECT_TRUE(lc().toolInHand(LegCare::Tweezers)->fetchHidden());

    // The next pick brings the plate back up.
    pickGerm(1);
    // pickGerm ends with a lift, so by now the plate has gone down again.
    run(1.1f);
    EXPECT_TRUE(near(lc().plate()->fetchPosition(), ref(630, -310)));
    // The value is a stage, not a count: it is still 1 with two germs collected.
    EXPECT_EQ(lc().germJob(), 1);
}

TEST_F(LegCareTest, GermLetGoAwayFromThePlateGoesBackWhereItWasPicked) {
    waitForTray();
    const engine::Vec2 home = lc().germ(3)->fetchPosition();
    takeTool(LegCare::Tweezers);
    moveTo(toRef(home).x, toRef(home).y - 80);
    ASSERT_TRUE(lc().holdingGerm());
    moveTo(300, 900);
    lift(300, 900);
    EXPECT_FALSE(lc().holdingGerm());
    run(0.55f);
    EXPECT_TRUE(near(lc().germ(3)->fetchPosition(), home));
    EXPECT_EQ(lc().germState(3), 0);
}

TEST_F(LegCareTest, FourteenthGermOnThePlateBurstsOnceAndEndsTheJob) {
    waitForTray();
    for (int i = 0; i < LegCare::kGerms - 1; ++i) pickGerm(i);
    EXPECT_EQ(particles("starsExplosion.plist"), 0u);
    // The last germ is taken step by step, because the burst is due at the drop while the job is
    // checked after the lift.
    const engine::Vec2 g = toRef(lc().germ(13)->fetchPosition());
    takeTool(LegCare::Tweezers);
    moveTo(g.x, g.y - 80);
    run(1.1f);
    moveTo(630, 200);
    EXPECT_EQ(lc().germsDropped(), 14);
    EXPECT_EQ(particles("starsExplosion.plist"), 1u);
    lift(630, 200);
    EXPECT_EQ(lc().germJob(), 2);
    EXPECT_EQ(lc().trayIcon(LegCare::Tweezers)->fetchAlpha(), 100);
    EXPECT_EQ(effectsPlayed("Plate coming.m4a"), 1u);
    // Done: the tweezers no longer show, no hint pops.
    const float hintScale = lc().hint(1)->fetchScaleX();
    run(0.5f);
    takeTool(LegCare::Tweezers);
    moveTo(400, 400);
    EXPECT_TRUE(lc().toolInHand(LegCare::Tweezers)->fetchHidden());
    // The hint may have shrunk since its scale was taken, so only growth would mean a pop.
    EXPECT_LE(lc().hint(1)->fetchScaleX(), hintScale);
    lift(400, 400);
}

// An idle wiggle must not catch a germ on its way out with the plate.
TEST_F(LegCareTest, IdleWiggleLeavesCollectedGermsSlidingOut) {
    waitForTray();
    for (int i = 0; i < 3; ++i) pickGerm(i);
    // The third lift has just sent the plate down and no time passes in this loop, so the wiggles
    // are asked for while the three germs are on their way out.
    for (int n = 0; n < 300; ++n) {
        lc().germ_effect(0);
        lc().germ_effect1(0);
    }
    run(1.2f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(lc().germ(i)->fetchPosition(), ref(630, -310))) << i;
    // The germs still on the body did wiggle.
    bool wiggled = false;
    for (int i = 3; i < LegCare::kGerms; ++i) wiggled = wiggled || lc().germ(i)->fetchScaleX() != kSx;
    EXPECT_TRUE(wiggled);
}

TEST_F(LegCareTest, MoreThanNineCutsBringTheBroomAndOneSweepClearsTheNails) {
    waitForTray();
    cutNails();
    EXPECT_EQ(lc().nailJob(), 1);
    // One move can cut several nails, so the tenth cut may come along with more.
    EXPECT_GE(effectsPlayed("nail cutter.m4a"), 10u);
    run(1.1f);
    EXPECT_TRUE(near(lc().broom()->fetchPosition(), ref(250, 150)));
    EXPECT_TRUE(near(lc().dust()->fetchPosition(), ref(600, 150)));
    // The tenth cut's move was the one that showed the stars.
    EXPECT_EQ(particles("starsExplosion.plist"), 0u);

    trace_.clear();
    tap(250, 150);
    EXPECT_EQ(loopsStarted().size(), 1u);
    EXPECT_EQ(traced("sound sweeping.m4a").size(), 1u);
    tap(400, 150);  // where the broom has gone: once is all
    run(1.2f);
    EXPECT_EQ(lc().nailJob(), 2);
    EXPECT_EQ(traced("sound sweeping.m4a").size(), 1u);
    EXPECT_FALSE(anyLoopPlaying(loopsStarted()));
    EXPECT_EQ(lc().trayIcon(LegCare::NailCutter)->fetchAlpha(), 100);
    run(1.0f);
    // The nails leave to the right and the broom to the left, both well outside the 768-wide
    // canvas.
    for (int i = 0; i < LegCare::kNails; ++i) EXPECT_TRUE(near(lc().nail(i)->fetchPosition(), ref(1600, 150))) << i;
    EXPECT_TRUE(near(lc().broom()->fetchPosition(), ref(-600, 150)));
}

// cutNails can jump from eight cuts past nine in one move, so this test aims at one nail at a time
// to stop on exactly nine.
TEST_F(LegCareTest, NineCutsAreNotEnoughForTheBroomTheTenthIs) {
    waitForTray();
    takeTool(LegCare::NailCutter);
    while (lc().nailsCut() < 9) ASSERT_TRUE(cutOneNail());
    lift();
    ASSERT_EQ(lc().nailsCut(), 9);
    EXPECT_EQ(lc().nailJob(), 0);
    takeTool(LegCare::NailCutter);
    ASSERT_TRUE(cutOneNail());
    lift();
    EXPECT_EQ(lc().nailJob(), 1);
}

TEST_F(LegCareTest, AnEarTakesEightyFiveRubsAndOneMoreItsDirtEndingAtThree) {
    waitForTray();
    takeTool(LegCare::EarBud);
    // The counts fit a fade of 3 a move from 255: 85 moves make 255, so the ear's own alpha is 0,
    // while the picture is one step behind at 255 - 84 * 3 = 3. The next move finishes the ear and
    // leaves the picture at 3.
    rub(333, 581, 85);
    EXPECT_FALSE(lc().earDone(0));
    EXPECT_EQ(lc().earDirt(0)->fetchAlpha(), 3);
    EXPECT_EQ(lc().earAlpha(0), 0);
    EXPECT_EQ(loopsStarted().size(), 1u) << "one scrub loop for the whole rub";
    rub(333, 581, 1);
    EXPECT_TRUE(lc().earDone(0));
    EXPECT_EQ(lc().earDirt(0)->fetchAlpha(), 3);
    EXPECT_EQ(particles("starsExplosion.plist"), 1u);
    EXPECT_FALSE(lc().earDone(1)) << "only the ear that was rubbed";
    lift();
    EXPECT_FALSE(anyLoopPlaying(loopsStarted()));
    // One ear is still dirty, so the icon is not dimmed to 100 yet.
    EXPECT_EQ(lc().trayIcon(LegCare::EarBud)->fetchAlpha(), 255);
}

TEST_F(LegCareTest, BothEarsCleanMakeTheKidHappyWhenAtRest) {
    waitForTray();
    cleanEar(0);
    run(1.0f);
    cleanEar(1);
    EXPECT_TRUE(lc().earDone(1));
    EXPECT_EQ(lc().trayIcon(LegCare::EarBud)->fetchAlpha(), 100);
    // The joy look sets the ready flag to 0 until it hands over.
    EXPECT_EQ(lc().face().readyFlag(), 0);
}

// A finger position with what it should give; the offsets are in reference units and change sign
// with the side.
struct SprayCase {
    float x;
    bool mirrored;         // the spray picture
    float cloudDx, mistDx;  // from the finger
};

class LegCareSpray : public LegCareTest, public ::testing::WithParamInterface<SprayCase> {};

TEST_P(LegCareSpray, CloudAndMistStandOnTheFaceSide) {
    const SprayCase c = GetParam();
    waitForTray();
    takeTool(LegCare::Spray);
    moveTo(c.x, 300);
    EXPECT_EQ(lc().toolInHand(LegCare::Spray)->isFlipX(), c.mirrored);
    EXPECT_EQ(lc().sprayMist()->isFlipX(), !c.mirrored);
    EXPECT_TRUE(near(lc().sprayCloud()->fetchPosition(), ref(c.x + c.cloudDx, 385), 0.05f));
    EXPECT_TRUE(near(lc().sprayMist()->fetchPosition(), ref(c.x + c.mistDx, 395), 0.05f));
    EXPECT_TRUE(lc().sprayCloud()->isVisible());
    EXPECT_EQ(traced("sound 12Spray.m4a").size(), 1u);
    moveTo(c.x, 310);
    EXPECT_EQ(traced("sound 12Spray.m4a").size(), 1u) << "once per gesture";
    lift(c.x, 310);
    EXPECT_FALSE(lc().sprayCloud()->isVisible());
    EXPECT_TRUE(lc().sprayMist()->fetchHidden());
    EXPECT_FALSE(anyLoopPlaying(loopsStarted()));
    // A spray at height 300 misses the face, so the job stays open.
    EXPECT_FALSE(lc().sprayDone());
}

// From 300 the cloud stands at 413 and the mist at 385; from 600 they stand at 487 and 515, so
// both times they lie towards the middle.
INSTANTIATE_TEST_SUITE_P(Sides, LegCareSpray,
                         ::testing::Values(SprayCase{300, false, 113, 85}, SprayCase{600, true, -113, -85}));

TEST_F(LegCareTest, SprayOverTheFaceIsDone) {
    waitForTray();
    sprayFace();
    EXPECT_TRUE(lc().sprayDone());
    EXPECT_EQ(particles("starsExplosion.plist"), 1u);
}

TEST_F(LegCareTest, ClockShowsAtTheLastJobAndTheLegComesTwoSecondsLater) {
    waitForTray();
    collectGerms();
    cutNails();
    sweepNails();
    cleanEar(0);
    cleanEar(1);
    EXPECT_TRUE(lc().alarmClock()->fetchHidden());
    // Leaves only the loops started from the spray onwards for the checks below.
    trace_.clear();
    takeTool(LegCare::Spray);
    moveTo(363, 591);
    // The move that finished the spray does not check; the next one shows the clock, silently.
    moveTo(363, 592);
    EXPECT_FALSE(lc().alarmClock()->fetchHidden());
    EXPECT_TRUE(traced("sound 12Clock.m4a").empty());
    lift(363, 592);
    EXPECT_EQ(traced("sound 12Clock.m4a").size(), 1u);
    tap(740, 40);
    EXPECT_EQ(traced("sound 12Clock.m4a").size(), 1u) << "the clock rings on, not twice";
    // The leg is due 2 s after the ring: not yet after 1.7 s, but there after 2.1 s.
    run(1.7f);
    EXPECT_EQ(lc().phase(), 0);
    run(0.4f);
    ASSERT_EQ(lc().phase(), 1);
    EXPECT_TRUE(lc().alarmClock()->fetchHidden());
    EXPECT_FALSE(lc().leg()->fetchHidden());
    EXPECT_FALSE(lc().mud()->fetchHidden());
    EXPECT_EQ(effectsPlayed("AAh Look at your Foot.m4a"), 1u);
    EXPECT_FALSE(anyLoopPlaying(loopsStarted()));
    for (int i = 0; i < LegCare::kThorns; ++i) EXPECT_FALSE(lc().thorn(i)->fetchHidden());
    EXPECT_TRUE(near(lc().hint(4)->fetchPosition(), engine::Vec2(680 * kSx, 610 * kSy)));
}

// The germs as the last of the four jobs: the plate's last trip is the check
// that passes, and the clock rings as it does after any other last job.
TEST_F(LegCareTest, ClockRingsWhenTheGermsAreTheLastJob) {
    waitForTray();
    cutNails();
    sweepNails();
    cleanEar(0);
    cleanEar(1);
    sprayFace();
    for (int i = 0; i + 1 < LegCare::kGerms; ++i) pickGerm(i);
    trace_.clear();
    pickGerm(LegCare::kGerms - 1);
    // The lift that ends the last pick runs the check itself, so no further touch is needed.
    EXPECT_FALSE(lc().alarmClock()->fetchHidden());
    EXPECT_EQ(traced("sound 12Clock.m4a").size(), 1u);
    run(2.2f);
    EXPECT_EQ(lc().phase(), 1);
}

}  // namespace
