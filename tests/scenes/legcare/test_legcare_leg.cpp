// The leg phase of the leg-care scene: thorns, the chewing gum, leaves, mud and
// heel, the completion that hands over to the dress-up scene, and leaving the
// scene any way with nothing left playing or pending.
#include <algorithm>
#include <array>
#include <string>

#include "kit/KivParticle.h"
#include "legcare_fixture.h"
#include "scenes/legcare/MudLayer.h"

namespace {

using legcare_test::LegCareTest;
using legcare_test::near;

class LegPhase : public LegCareTest {
protected:
    void SetUp() override {
        LegCareTest::SetUp();
        waitForTray();
        finishBody();
        ASSERT_EQ(lc().phase(), 1);
        trace_.clear();
    }
    // Drag distance in window points, as a reference-unit move to the left.
    void dragThornBy(int i, float windowPoints) {
        const float x = kThornGrip[i][0], y = kThornGrip[i][1];
        moveTo(x - windowPoints / kSx, y);
    }
    // The scrub path passes over some leaves: they are put aside meanwhile,
    // so that the mud is done with every leaf still on the leg.
    void scrubMudMissingTheLeaves() {
        std::array<engine::Vec2, LegCare::kLeaves> at;
        for (int i = 0; i < LegCare::kLeaves; ++i) {
            at[i] = lc().leaf(i)->fetchPosition();
            lc().leaf(i)->applyPosition(-1000, -1000);
        }
        scrubMud();
        for (int i = 0; i < LegCare::kLeaves; ++i) lc().leaf(i)->applyPosition(at[i].x, at[i].y);
    }
    int scrubbedPoints() {
        int n = 0;
        for (int i = 0; i < LegCare::kMudPoints; ++i) n += lc().mudPointScrubbed(i);
        return n;
    }
};

TEST_F(LegPhase, ThornSkinStretchesWithTheDragStepByStep) {
    struct Case {
        float d;  // times s, window points
        float skinY, thornY;
    };
    const std::array<Case, 6> cases = {{{0, 0.7f, 1.05f},
                                        {5, 0.8f, 1.1f},
                                        {15, 0.9f, 1.15f},
                                        {25, 1.0f, 1.2f},
                                        {35, 1.1f, 1.25f},
                                        {45, 1.2f, 1.3f}}};
    down(kThornGrip[0][0], kThornGrip[0][1]);
    step();
    ASSERT_EQ(lc().thornGrab(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        dragThornBy(0, c.d * kS + 0.5f);
        EXPECT_NEAR(lc().thornSkin(0)->fetchScaleY(), c.skinY * kS, 1e-5);
        EXPECT_NEAR(lc().thorn(0)->fetchScaleY(), c.thornY * kS, 1e-5);
        EXPECT_NEAR(lc().thornSkin(0)->fetchScaleX(), kSx, 1e-6);
        EXPECT_EQ(lc().thornState(0), 1);
    }
    // Let go before it pops: back to the resting size, and it can be grabbed again.
    lift(0, 0);
    run(0.25f);
    EXPECT_EQ(lc().thornGrab(), 0);
    EXPECT_EQ(lc().thornState(0), 0);
    EXPECT_NEAR(lc().thornSkin(0)->fetchScaleY(), 0.8f * kS, 1e-5);
    EXPECT_NEAR(lc().thorn(0)->fetchScaleX(), 0.8f * kS, 1e-5);
    down(kThornGrip[0][0], kThornGrip[0][1]);
    step();
    EXPECT_EQ(lc().thornGrab(), 1);
}

TEST_F(LegPhase, ThornPopsAtFiftyFollowsTheFingerAndFliesOutOnRelease) {
    down(kThornGrip[1][0], kThornGrip[1][1]);
    step();
    dragThornBy(1, 52 * kS);
    EXPECT_EQ(lc().thornState(1), 2);
    EXPECT_EQ(lc().thornGrab(), 2);
    EXPECT_EQ(effectsPlayed("12Throan.m4a"), 1u);
    moveTo(300, 500);
    EXPECT_TRUE(near(lc().thorn(1)->fetchPosition(), ref(300, 500)));
    EXPECT_EQ(lc().thorn(1)->zOrder(), 6);
    EXPECT_EQ(effectsPlayed("12Throan.m4a"), 1u) << "once per pull";
    EXPECT_EQ(lc().thornsPulled(), 1);
    lift(300, 500);
    run(1.05f);
    EXPECT_NEAR(lc().thorn(1)->fetchPositionY(), -200 * kSy, 0.01f);
    EXPECT_EQ(lc().thornGrab(), 0);
    // Out for good: touching where it was grabs nothing.
    down(kThornGrip[1][0], kThornGrip[1][1]);
    step();
    EXPECT_EQ(lc().thornGrab(), 0);
}

TEST_F(LegPhase, FifthThornSparklesAndFinishesTheThorns) {
    for (int i = 0; i < 4; ++i) pullThorn(i);
    EXPECT_EQ(lc().thornsDone(), 0);
    pullThorn(4);
    EXPECT_EQ(lc().thornsPulled(), 5);
    EXPECT_EQ(lc().thornsDone(), 6);
    EXPECT_EQ(particles("dressup_particle2.plist"), 1u);
    EXPECT_TRUE(lc().hint(4)->fetchHidden());
}

TEST_F(LegPhase, GumGoesThroughItsStatesZeroOneTwoSix) {
    EXPECT_EQ(lc().gumState(), 0);
    down(580, 380);
    step();
    EXPECT_EQ(lc().gumState(), 1);
    // To the right only the first stretch.
    moveTo(700, 380);
    EXPECT_NEAR(lc().gum(1)->fetchScaleX(), 1.05f * kS, 1e-5);
    moveTo(580 - 70 * kS / kSx, 380);  // 70 s to the left
    EXPECT_TRUE(lc().gum(1)->fetchHidden());
    EXPECT_FALSE(lc().gum(2)->fetchHidden());
    EXPECT_NEAR(lc().gum(2)->fetchScaleX(), 0.5f * kS, 1e-5);
    // Let go: back on the leg, grabbed again from state 0.
    lift();
    EXPECT_EQ(lc().gumState(), 0);
    EXPECT_FALSE(lc().gum(1)->fetchHidden());
    EXPECT_TRUE(lc().gum(2)->fetchHidden());
    run(1.2f);
    down(580, 380);
    step();
    moveTo(580 - 185 * kS / kSx, 380);
    EXPECT_EQ(lc().gumState(), 2);
    EXPECT_EQ(lc().gumGrab(), 2);
    moveTo(300, 300);
    EXPECT_TRUE(near(lc().gum(1)->fetchPosition(), ref(300, 300)));
    EXPECT_EQ(effectsPlayed("12Throan.m4a"), 1u);
    lift(300, 300);
    EXPECT_EQ(lc().gumState(), 6);
    run(1.05f);
    EXPECT_NEAR(lc().gum(1)->fetchPositionY(), -200 * kSy, 0.01f);
}

TEST_F(LegPhase, EachLeafCountsOnceFromTheTouchEndAfterItLeavesTheLeg) {
    takeTool(LegCare::FootScrubber);
    const engine::Vec2 l = toRef(lc().leaf(3)->fetchPosition());
    moveTo(l.x, l.y);
    ASSERT_TRUE(lc().leafSwept(3));
    EXPECT_EQ(effectsPlayed("Dry Leaves.m4a"), 1u);
    EXPECT_EQ(lc().leafCounter(), 0) << "counted at the touch end";
    lift();
    EXPECT_EQ(lc().leafCounter(), 1);
    touchEnds(6);
    EXPECT_EQ(lc().leafCounter(), 1) << "a swept leaf is not counted again";
}

TEST_F(LegPhase, MudIsDoneExactlyAtTwentySevenPointsAndTheSnapshotGoes) {
    const std::size_t stars = particles("starsExplosion.plist");
    takeTool(LegCare::FootScrubber);
    bool sawBelow = false;
    for (auto [x, y] : mudPath()) {
        const int before = scrubbedPoints();
        moveTo(x - 100, y);
        const int now = scrubbedPoints();
        // The checker runs within the next frame: done exactly from 27 on.
        step();
        SCOPED_TRACE(now);
        EXPECT_EQ(lc().mudDone(), now >= LegCare::kMudEnough);
        if (now < LegCare::kMudEnough) {
            sawBelow = sawBelow || now >= LegCare::kMudEnough - 3;
            EXPECT_EQ(lc().mudCount(), 0);
            EXPECT_GT(lc().mudLayer()->stampCount(), 0u);
        }
        if (lc().mudDone()) {
            EXPECT_GE(before, 0);
            break;
        }
    }
    EXPECT_TRUE(sawBelow) << "the path should pass just under the mark first";
    ASSERT_TRUE(lc().mudDone());
    EXPECT_LT(scrubbedPoints(), LegCare::kMudPoints) << "some mud is still there and it counts as done";
    EXPECT_TRUE(lc().mud()->fetchHidden());
    EXPECT_EQ(lc().mud()->fetchScaleX(), 0);
    EXPECT_TRUE(lc().mudLayer()->clearedAway());
    EXPECT_EQ(lc().currentTool(), LegCare::None);
    EXPECT_EQ(lc().trayIcon(LegCare::FootScrubber)->fetchAlpha(), 100);
    EXPECT_EQ(particles("starsExplosion.plist"), stars + 1);
    EXPECT_FALSE(anyLoopPlaying(loopsStarted()));
    // The count stays what it is: nothing runs away while the checker goes on.
    run(2.0f);
    EXPECT_GE(lc().mudCount(), LegCare::kMudEnough);
    EXPECT_LE(lc().mudCount(), LegCare::kMudPoints);
    EXPECT_EQ(lc().hint(6)->fetchScaleX(), 0) << "the hint went with the mud, its pop cut short";
    lift();
}

// With the mud done before a single leaf was swept, the scrubber still sweeps them.
TEST_F(LegPhase, LeavesStaySweepableAfterTheMud) {
    scrubMudMissingTheLeaves();
    ASSERT_TRUE(lc().mudDone());
    for (int i = 0; i < LegCare::kLeaves; ++i) ASSERT_FALSE(lc().leafSwept(i));
    sweepLeavesByHand();
    for (int i = 0; i < LegCare::kLeaves; ++i) EXPECT_TRUE(lc().leafSwept(i)) << i;
    EXPECT_TRUE(lc().mudLayer()->clearedAway());
}

TEST_F(LegPhase, HeelFadesByThreeToNothingThenOneMoreRubFinishes) {
    takeTool(LegCare::HeelScrubber);
    rub(510, 127, 1);
    EXPECT_EQ(lc().cracks()->fetchAlpha(), 252);
    EXPECT_EQ(loopsStarted().size(), 1u);
    rub(510, 127, 84);
    EXPECT_EQ(lc().cracks()->fetchAlpha(), 0);
    EXPECT_FALSE(lc().heelDone());
    rub(510, 127, 1);
    EXPECT_TRUE(lc().heelDone());
    EXPECT_TRUE(lc().cracks()->fetchHidden());
    EXPECT_EQ(particles("dressup_particle2.plist"), 1u);
    EXPECT_EQ(lc().trayIcon(LegCare::HeelScrubber)->fetchAlpha(), 100);
    EXPECT_EQ(lc().currentTool(), LegCare::None);
    EXPECT_FALSE(anyLoopPlaying(loopsStarted()));
    lift();
}

TEST_F(LegPhase, HeelScrubberOverTheGumResidueOnlyScrubs) {
    takeTool(LegCare::HeelScrubber);
    moveTo(615, 380);
    EXPECT_EQ(loopsStarted().size(), 1u);
    EXPECT_EQ(lc().heelAlpha(), 255);
    EXPECT_EQ(lc().gumState(), 0);
    moveTo(300, 900);
    EXPECT_FALSE(anyLoopPlaying(loopsStarted()));
    lift();
}

class LegDone : public LegPhase {
protected:
    // Every job but the last touch ends that count the leaves.
    void allButTheEnd() {
        pullThorns();
        pullGum();
        scrubMudMissingTheLeaves();
        polishHeel();
        sweepLeavesByHand();
        ASSERT_EQ(lc().leafCounter(), 5);
    }
};

TEST_F(LegDone, CompletionRingsAndGoesToDressUpTwoSecondsLaterMenuShut) {
    allButTheEnd();
    EXPECT_FALSE(lc().finishing()) << "the last leaf is counted after that end's check";
    touchEnds(1);
    ASSERT_TRUE(lc().finishing());
    EXPECT_EQ(traced("sound 12Clock.m4a").size(), 1u);
    EXPECT_TRUE(near(lc().alarmClock()->fetchPosition(), ref(670, 890)));
    EXPECT_EQ(lc().menuToggle()->fetchScaleX(), 0);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(lc().menuButton(n)->fetchScaleX(), 0) << n;
    // The menu cannot be used now, even right on the gear.
    tap(700, 870);
    EXPECT_EQ(lc().menuState(), LegCare::MenuClosed);
    run(1.9f);
    EXPECT_EQ(scenesStarted().size(), 0u);
    run(0.7f);
    EXPECT_EQ(scenesStarted(), std::vector<std::string>({"DressUp"}));
    EXPECT_FALSE(anyLoopPlaying(loopsStarted()));
}

// The cutter's touch end rings the clock a second time; both voices stop.
TEST_F(LegDone, SecondClockOfTheCutterStopsWithTheScene) {
    allButTheEnd();
    touchEnds(1);
    takeTool(LegCare::NailCutter);
    lift(80, 720);
    ASSERT_TRUE(lc().finishing());
    EXPECT_EQ(traced("sound 12Clock.m4a").size(), 2u);
    const std::vector<engine::EffectId> loops = loopsStarted();
    EXPECT_TRUE(anyLoopPlaying(loops));
    back();
    step(2);
    EXPECT_EQ(scenesStarted(), std::vector<std::string>({"SelectView"}));
    EXPECT_FALSE(anyLoopPlaying(loops));
}

struct Leaving {
    const char* name;
    int tool;  // held and scrubbing when the back key comes
};

class LegLeaving : public LegPhase, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LegLeaving, BackKeyLeavesNoLoopPlayingAndNothingFiresAfterwards) {
    const Leaving way = GetParam();
    takeTool(way.tool);
    if (way.tool == LegCare::HeelScrubber) {
        rub(510, 127, 3);
    } else {
        moveTo(380, 420);
        moveTo(382, 410);
    }
    const std::vector<engine::EffectId> loops = loopsStarted();
    ASSERT_TRUE(anyLoopPlaying(loops));
    ASSERT_EQ(traced("sound foot scrub.m4a").size(), 1u);
    back();
    step(2);
    EXPECT_EQ(scenesStarted(), std::vector<std::string>({"SelectView"}));
    EXPECT_FALSE(anyLoopPlaying(loops));
    const std::size_t sounds = traced("sound ").size();
    run(3.0f);
    EXPECT_EQ(traced("sound ").size(), sounds) << "a timer of the old scene played something";
}

INSTANTIATE_TEST_SUITE_P(Ways, LegLeaving,
                         ::testing::Values(Leaving{"Scrubbing", LegCare::FootScrubber},
                                           Leaving{"Polishing", LegCare::HeelScrubber}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LegCareTest, MenuHomeWhileTheBroomSweepsStopsTheSweeping) {
    waitForTray();
    cutNails();
    run(1.1f);
    tap(700, 870);
    run(1.1f);
    trace_.clear();
    tap(250, 150);  // the broom
    const std::vector<engine::EffectId> loops = loopsStarted();
    ASSERT_TRUE(anyLoopPlaying(loops));
    tap(700, 760);  // home
    run(0.7f);
    EXPECT_EQ(scenesStarted(), std::vector<std::string>({"MainView"}));
    EXPECT_FALSE(anyLoopPlaying(loops));
}

TEST_F(LegCareTest, BackKeyWhileSprayingStopsTheSpray) {
    waitForTray();
    takeTool(LegCare::Spray);
    moveTo(300, 300);
    const std::vector<engine::EffectId> loops = loopsStarted();
    ASSERT_TRUE(anyLoopPlaying(loops));
    back();
    step(2);
    EXPECT_EQ(scenesStarted().back(), "SelectView");
    EXPECT_FALSE(anyLoopPlaying(loops));
}

// Back before the clock's hand-over: the leg never comes in on the next scene.
TEST_F(LegCareTest, BackKeyWhileTheClockRingsLeavesNothingBehind) {
    waitForTray();
    collectGerms();
    cutNails();
    sweepNails();
    cleanEar(0);
    cleanEar(1);
    trace_.clear();
    sprayFace();
    tap(740, 40);  // the clock rings
    const std::vector<engine::EffectId> loops = loopsStarted();
    ASSERT_TRUE(anyLoopPlaying(loops));
    back();
    run(3.0f);
    EXPECT_FALSE(anyLoopPlaying(loops));
    EXPECT_EQ(effectsPlayed("AAh Look at your Foot.m4a"), 0u);
}

// Every other job done and a leaf or two swept: however many touches follow, the
// leg does not count as clean while leaves are still on it.
TEST_F(LegDone, NotCleanWhileLeavesAreStillOnTheLeg) {
    pullThorns();
    pullGum();
    scrubMudMissingTheLeaves();
    polishHeel();
    takeTool(LegCare::FootScrubber);
    const engine::Vec2 l = toRef(lc().leaf(0)->fetchPosition());
    moveTo(l.x, l.y);
    lift();
    const int swept = lc().leafCounter();
    ASSERT_GE(swept, 1);
    ASSERT_LT(swept, LegCare::kLeaves);
    touchEnds(8);
    EXPECT_EQ(lc().leafCounter(), swept);
    EXPECT_FALSE(lc().finishing());
    sweepLeavesByHand();
    touchEnds(1);
    EXPECT_TRUE(lc().finishing());
}

// The first thorn and the gum overlap; one finger there takes the thorn alone.
TEST_F(LegPhase, OneTouchWhereThornAndGumOverlapTakesTheThornOnly) {
    const engine::Rect thorn = lc().thorn(1)->boundingBox();
    const engine::Rect gum = lc().gum(1)->boundingBox();
    const float x = (std::max(thorn.minX(), gum.minX()) + std::min(thorn.maxX(), gum.maxX())) / 2;
    const float y = (std::max(thorn.minY(), gum.minY()) + std::min(thorn.maxY(), gum.maxY())) / 2;
    ASSERT_TRUE(thorn.containsPoint({x, y}) && gum.containsPoint({x, y})) << "the boxes should overlap";
    down(x / kSx, y / kSy);
    step();
    EXPECT_EQ(lc().thornGrab(), 1);
    EXPECT_EQ(lc().gumState(), 0);
    lift();
}

}  // namespace
