// The mouse as fingers through the real director: finger 0 follows the mouse,
// and with Ctrl a mirrored finger 1 moves with it in the same touch sets.
#include <gtest/gtest.h>

#include "mouse_fingers.h"
#include "touch_recorder.h"

namespace {

using engine::Vec2;

// Feeds MouseFingers mouse events in view pixels and reads back the touches the director delivers
// from them. Each test runs step() after its input and before it reads the records, which the base
// fixture collects in records_ and of() filters by kind. Expected places are written in view
// pixels and turned into scene points by scene(), so a wrong scale or y flip shows up as a wrong
// location.
class MouseFingersTest : public players_test::TouchRecorderTest {
protected:
    MouseFingers fingers;
    const engine::Size frame = kFrameSize;
};

// View (640 x 960 pixels, y down) to scene (320 x 480 points, y up).
Vec2 scene(Vec2 view) { return {view.x / 2, 480 - view.y / 2}; }

TEST_F(MouseFingersTest, TheLeftButtonIsFingerZero) {
    fingers.press({100, 200}, frame, false);
    step();
    fingers.move({120, 220}, frame);
    step();
    fingers.release({140, 240}, frame);
    step();
    // Three mouse calls give four records: the release at (140, 240) is not where the last move
    // left the finger, so a moved comes before the ended, both at scene point (70, 360).
    const std::vector<std::string> kinds{"began", "moved", "moved", "ended"};
    const std::vector<Vec2> points{scene({100, 200}), scene({120, 220}), scene({140, 240}), scene({140, 240})};
    ASSERT_EQ(records_.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(records_[i].kind, kinds[i]) << i;
        EXPECT_EQ(records_[i].id, MouseFingers::kMouseFinger) << i;
        EXPECT_EQ(records_[i].setSize, 1u) << i;
        EXPECT_EQ(records_[i].location, points[i]) << i;
    }
    EXPECT_FALSE(fingers.isDown());
}

TEST_F(MouseFingersTest, MovesWithoutTheButtonAndRepeatsAreIgnored) {
    // Nothing is down yet, so neither this move nor the release may produce a touch.
    fingers.move({10, 10}, frame);
    fingers.release({10, 10}, frame);
    step();
    EXPECT_TRUE(records_.empty());
    fingers.press({10, 10}, frame, false);
    fingers.press({20, 20}, frame, false);  // a second press while down
    fingers.move({10, 10}, frame);          // no change of place
    step();
    // Had the second press begun a touch, or shifted the finger's place to (20, 20) so that the
    // move back counted, there would be a second record.
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0].kind, "began");
}

TEST_F(MouseFingersTest, CtrlAddsAFingerMirroredAboutTheCentre) {
    fingers.press({220, 380}, frame, true);
    step();
    fingers.move({120, 280}, frame);  // away from the centre: a pinch open
    step();
    fingers.release({120, 280}, frame);
    step();
    const auto began = of("began"), moved = of("moved"), ended = of("ended");
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0].setSize, 2u) << "both fingers land in one touch set";
    EXPECT_EQ(began[0].id, 0);
    EXPECT_EQ(began[1].id, 1);
    EXPECT_EQ(began[0].location, scene({220, 380}));
    // The mirror is about the frame's centre (320, 480): 640 - 220 = 420 and 960 - 380 = 580.
    EXPECT_EQ(began[1].location, scene({420, 580}));
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1].location, scene({520, 680}));
    // The two fingers stay symmetric about the scene's centre.
    EXPECT_FLOAT_EQ(moved[0].location.x + moved[1].location.x, 320);
    EXPECT_FLOAT_EQ(moved[0].location.y + moved[1].location.y, 480);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(director().activeTouchCount(), 0u);
}

TEST_F(MouseFingersTest, CtrlDuringADragAddsAndLiftsTheSecondFinger) {
    fingers.press({100, 100}, frame, false);
    step();
    // The button is already down, so finger 1 must land at once, without waiting for the next
    // move.
    fingers.setMirror(true, frame);
    step();
    EXPECT_EQ(director().activeTouchCount(), 2u);
    fingers.move({110, 110}, frame);
    step();
    fingers.setMirror(false, frame);
    step();
    EXPECT_EQ(director().activeTouchCount(), 1u);
    fingers.release({110, 110}, frame);
    step();
    const std::vector<std::string> kinds{"began", "began", "moved", "moved", "ended", "ended"};
    const std::vector<int> ids{0, 1, 0, 1, 1, 0};
    ASSERT_EQ(records_.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(records_[i].kind, kinds[i]) << i;
        EXPECT_EQ(records_[i].id, ids[i]) << i;
    }
    EXPECT_EQ(records_[1].location, scene({540, 860}));
    // Finger 1 lifts where the last move put it, 640 - 110 = 530 and 960 - 110 = 850, not where it
    // landed.
    EXPECT_EQ(records_[4].location, scene({530, 850}));
    EXPECT_EQ(director().activeTouchCount(), 0u);
}

TEST_F(MouseFingersTest, ForgetDropsTheFingersTheEngineCancelled) {
    fingers.press({100, 100}, frame, true);
    step();
    director().stopAnimation();  // the game goes to the background
    step();
    // Has to come after the cancel and before the next mouse event, because the release below must
    // find no finger down.
    fingers.forget();
    director().startAnimation();
    EXPECT_EQ(of("cancelled").size(), 2u);
    fingers.release({100, 100}, frame);  // the button comes up after the cancel
    step();
    EXPECT_TRUE(of("ended").empty()) << "a forgotten finger is not lifted again";
    fingers.press({50, 50}, frame, false);
    step();
    // Two from the mirrored press and one from the plain press.
    EXPECT_EQ(of("began").size(), 3u) << "the next press starts afresh";
}

}  // namespace
