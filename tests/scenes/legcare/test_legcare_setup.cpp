// The leg-care scene as built: the tray's entry and its half-transparent
// icons, the settings menu (places, blocked while it moves, the sound switch
// that turns both volumes to full here, the buttons that leave).
#include <array>
#include <string>

#include "kit/KivLayer.h"
#include "legcare_fixture.h"

namespace {

using legcare_test::LegCareTest;
using legcare_test::near;

TEST_F(LegCareTest, TrayIconsWaitOffScreenThenLandInTurnTheHeelScrubberLast) {
    for (int tool = 1; tool <= LegCare::kTools; ++tool) EXPECT_LT(lc().trayIcon(tool)->fetchPositionX(), 0);
    struct Case {
        int tool;
        float landedBy;  // seconds after the build: 0.5 s wait, then the move
    };
    const std::array<Case, 6> cases = {{{1, 1.0f}, {2, 1.2f}, {3, 1.4f}, {4, 1.6f}, {5, 1.8f}, {6, 2.0f}}};
    float now = 1.0f / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Just before its time the icon is still on its way...
        run(c.landedBy - 0.05f - now);
        now = c.landedBy - 0.05f;
        if (c.tool > 1) {
            EXPECT_FALSE(near(lc().trayIcon(c.tool)->fetchPosition(), ref(80, kTrayY[c.tool]), 0.05f));
        }
        // ...and just after it stands on its row.
        run(0.1f);
        now += 0.1f;
        EXPECT_TRUE(near(lc().trayIcon(c.tool)->fetchPosition(), ref(80, kTrayY[c.tool])));
    }
    run(4.5f);  // the jelly has settled at the uniform scale
    for (int tool = 1; tool <= LegCare::kTools; ++tool) {
        SCOPED_TRACE(tool);
        EXPECT_NEAR(lc().trayIcon(tool)->fetchScaleX(), kS, 1e-4);
        // The scrubbers wait for the leg: half-transparent all through the body phase.
        EXPECT_EQ(lc().trayIcon(tool)->fetchAlpha(), tool >= LegCare::FootScrubber ? 100 : 255);
    }
}

TEST_F(LegCareTest, ScrubbersStayHalfTransparentWholeBodyPhaseAndLightUpWithTheLeg) {
    waitForTray();
    finishBody();
    ASSERT_EQ(lc().phase(), 1);
    EXPECT_EQ(lc().trayIcon(LegCare::FootScrubber)->fetchAlpha(), 255);
    EXPECT_EQ(lc().trayIcon(LegCare::HeelScrubber)->fetchAlpha(), 255);
    for (int tool = 1; tool <= LegCare::Spray; ++tool) EXPECT_EQ(lc().trayIcon(tool)->fetchAlpha(), 100) << tool;
}

TEST_F(LegCareTest, MenuOpensDownwardAndIgnoresTouchesWhileMoving) {
    waitForTray();
    tap(700, 870);
    EXPECT_EQ(lc().menuState(), LegCare::MenuOpening);
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    // Halfway: neither the gear nor the home button does anything.
    run(0.4f);
    const engine::Vec2 home = lc().menuButton(1)->fetchPosition();
    tap(toRef(home).x, toRef(home).y);
    tap(700, 870);
    EXPECT_EQ(lc().menuState(), LegCare::MenuOpening);
    run(0.7f);
    EXPECT_EQ(lc().menuState(), LegCare::MenuOpen);
    const std::array<float, 6> openY = {760, 650, 540, 430, 870, 320};
    for (int n : {1, 2, 3, 4, 6}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(near(lc().menuButton(n)->fetchPosition(), ref(700, openY[n - 1])));
        EXPECT_FALSE(lc().menuButton(n)->fetchHidden());
    }
    EXPECT_EQ(lc().menuButton(5)->fetchScaleX(), 0);
    run(0.5f);
    EXPECT_EQ(scenesStarted().size(), 1u) << "the touches while it moved left the scene";

    tap(700, 870);
    EXPECT_EQ(lc().menuState(), LegCare::MenuClosing);
    run(1.1f);
    EXPECT_EQ(lc().menuState(), LegCare::MenuClosed);
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(lc().menuButton(n)->fetchHidden()) << n;
}

TEST_F(LegCareTest, SoundButtonSilencesBothAndTurnsBothToFull) {
    waitForTray();
    tap(700, 870);
    run(1.1f);
    trace_.clear();
    tap(700, 320);
    EXPECT_EQ(all_sound, 0);
    EXPECT_EQ(engine::Audio::shared().effectsVolume(), 0.0f);
    EXPECT_EQ(engine::Audio::shared().musicVolume(), 0.0f);
    EXPECT_EQ(pictureOf(lc().menuButton(6)), "set_6.png");
    tap(700, 320);
    EXPECT_EQ(all_sound, 1);
    EXPECT_EQ(engine::Audio::shared().effectsVolume(), 1.0f);
    EXPECT_EQ(engine::Audio::shared().musicVolume(), 1.0f);
    EXPECT_EQ(pictureOf(lc().menuButton(6)), "set_7.png");
    EXPECT_GE(countTraced("volume effects=1 music=1"), 1u);
}

TEST_F(LegCareTest, DoubleTapOnTheFaceFlinchesAndTheGazeFollowsTheFinger) {
    waitForTray();
    run(1.0f);  // past the first blink
    ASSERT_EQ(lc().face().readyFlag(), 1);
    tap(448, 686);
    tap(448, 686);
    run(0.3f);  // the gesture layer decides 0.25 s after the first tap
    EXPECT_EQ(lc().face().doubleTapLatch(), 1);
    EXPECT_EQ(lc().face().readyFlag(), 0) << "the flinch plays";
    run(0.7f);
    EXPECT_EQ(lc().face().doubleTapLatch(), 0);
    run(1.0f);
    ASSERT_EQ(lc().face().readyFlag(), 1);
    // A finger moving over the window draws the face layer 1 % of the way to it.
    down(700, 500);
    step();
    moveTo(700, 500);
    EXPECT_TRUE(near(lc().face().faceLayer()->fetchPosition(), ref(7, 5), 0.02f));
    lift(700, 500);
    EXPECT_TRUE(near(lc().face().faceLayer()->fetchPosition(), engine::Vec2(0, 0)));
}

struct Way {
    int button;
    float y;
    const char* scene;
};

class LegCareMenuWays : public LegCareTest, public ::testing::WithParamInterface<Way> {};

TEST_P(LegCareMenuWays, ButtonFadesOverToItsScene) {
    const Way way = GetParam();
    waitForTray();
    tap(700, 870);
    run(1.1f);
    trace_.clear();
    tap(700, way.y);
    run(0.7f);
    EXPECT_EQ(scenesStarted(), std::vector<std::string>({way.scene}));
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LegCareMenuWays,
                         ::testing::Values(Way{1, 760, "MainView"}, Way{2, 650, "SelectView"},
                                           Way{3, 540, "HelloWorld"}, Way{4, 430, "DressUp"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// A second finger while the first drags a tool: the gear and the buttons are
// out of sight and do nothing.
TEST_F(LegCareTest, HiddenMenuDoesNothingForASecondFinger) {
    constexpr int kSecond = 7;
    auto second = [](bool isDown, float x, float y) {
        if (isDown)
            director().queueTouchesBegin({kSecond}, inView(x, y));
        else
            director().queueTouchesEnd({kSecond}, inView(x, y));
        step();
    };
    waitForTray();
    // Closed menu, tool dragged: a second finger on the hidden gear.
    takeTool(LegCare::EarBud);
    moveTo(300, 600);
    ASSERT_TRUE(lc().menuToggle()->fetchHidden());
    second(true, 700, 870);
    second(false, 700, 870);
    EXPECT_EQ(lc().menuState(), LegCare::MenuClosed);
    lift();

    // Open menu, tool dragged: a second finger on the hidden home button.
    tap(700, 870);
    run(1.1f);
    ASSERT_EQ(lc().menuState(), LegCare::MenuOpen);
    takeTool(LegCare::EarBud);
    moveTo(300, 600);
    ASSERT_TRUE(lc().menuButton(1)->fetchHidden());
    second(true, 700, 760);
    run(1.0f);
    EXPECT_EQ(scenesStarted().size(), 1u) << "a hidden button left the scene";
    lift();
}

// Opened and at once covered by a drag that ends before the menu has landed:
// it ends open with its buttons in sight, never open behind hidden buttons.
TEST_F(LegCareTest, MenuCoveredWhileOpeningComesBackWithItsButtons) {
    waitForTray();
    tap(700, 870);
    takeTool(LegCare::EarBud);
    moveTo(300, 600);
    ASSERT_TRUE(lc().menuButton(1)->fetchHidden());
    lift();
    run(1.1f);
    ASSERT_EQ(lc().menuState(), LegCare::MenuOpen);
    for (int n : {1, 2, 3, 4, 6}) EXPECT_FALSE(lc().menuButton(n)->fetchHidden()) << n;
}

}  // namespace
