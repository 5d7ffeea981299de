// A sticker pinched by the player's own fingers: the desktop's Ctrl second
// finger (mirrored about the frame's centre, moving in the same touch sets)
// and a touch script whose move2 moves two finger ids in one event.
#include "design_fixture.h"
#include "mouse_fingers.h"
#include "script_runner.h"
#include "touch_script.h"

namespace {

using design_test::DesignTest;
using engine::Vec2;

class DesignFingers : public DesignTest {
protected:
    // A sticker of set 1 landed in the middle of the picture.
    KivImage* landedSticker() {
        const int tag = placeSticker(1, 4);
        run(0.6f);
        return design_->sticker(tag);
    }
};

TEST_F(DesignFingers, TheCtrlSecondFingerPinchesAStickerOpen) {
    KivImage* sticker = landedSticker();
    ASSERT_NE(sticker, nullptr);
    const engine::Size frame = director().frameSize();
    const Vec2 at = director().convertToUI(sticker->position());
    MouseFingers fingers;
    fingers.press(at, frame, false);
    step();
    fingers.setMirror(true, frame);  // finger 1 goes down mirrored about the centre
    step();
    ASSERT_EQ(design_->selectedSticker(), sticker->fetchTag());
    // Away from the centre (the sticker lies below-left of it in the view): the fingers part.
    for (int k = 1; k <= 3; ++k) {
        fingers.move(at + Vec2(-2.0f * k, 2.0f * k), frame);
        step();
    }
    EXPECT_EQ(design_->touchMode(), 2);
    EXPECT_GT(sticker->scaleX(), kSx * 1.05f);
    EXPECT_EQ(sticker->scaleX(), sticker->scaleY());
    fingers.release(at, frame);
    step();
    EXPECT_EQ(design_->touchMode(), 1);
    EXPECT_EQ(design_->canvas().loggedStamps(), 0u) << "the pinch painted";
}

TEST_F(DesignFingers, AScriptedMove2PinchesAStickerToTwiceItsSize) {
    KivImage* sticker = landedSticker();
    ASSERT_NE(sticker, nullptr);
    TouchScript::Parsed parsed = TouchScript::parse(
        "down 370 450 0\ndown 420 450 1\nwait 0.01\nmove2 370 450 445 450\nwait 0.01\nmove2 370 450 470 450\n"
        "up 370 450 0\nup 470 450 1\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error->message;
    ScriptRunner runner(std::move(parsed.commands), {});
    double now = 0;
    for (int i = 0; i < 20 && !runner.finished(); ++i) {
        runner.beforeFrame(now, director().frameSize());
        step();
        now += kFrame;
    }
    step();
    EXPECT_NEAR(sticker->scaleX(), 2 * kSx, 1e-3);
    EXPECT_TRUE(screen_test::near(sticker->position(), ref(370, 450), 0.05f));
    EXPECT_EQ(design_->canvas().loggedStamps(), 0u);
}

TEST_F(DesignFingers, TwoFingersDownInOneEventPaintNothingUntilTheyLift) {
    director().queueTouchesBegin({1, 2}, view({{60, 400}, {200, 400}}));
    step();
    EXPECT_EQ(design_->touchMode(), 2);
    EXPECT_EQ(design_->canvas().loggedStamps(), 0u);
    director().queueTouchesEnd({1, 2}, view({{60, 400}, {200, 400}}));
    step();
    EXPECT_EQ(design_->touchMode(), 1);
    // One finger paints again.
    downAt({60, 400});
    step();
    EXPECT_EQ(design_->canvas().loggedStamps(), 1u);
    upAt({60, 400});
    step();
}

TEST_F(DesignFingers, AStickerClearedAwayUnderAFingerLeavesNothingToMove) {
    KivImage* sticker = landedSticker();
    ASSERT_NE(sticker, nullptr);
    const Vec2 at = sticker->position();
    downAt(at, 1);
    step();
    ASSERT_EQ(design_->selectedSticker(), sticker->fetchTag());
    // A second finger taps Clear while the first still holds the sticker.
    const Vec2 clear = ref(674, 65);
    downAt(clear, 2);
    step();
    upAt(clear, 2);
    step();
    EXPECT_EQ(design_->sticker(Design::kFirstStickerTag), nullptr);
    moveAt(at + Vec2(30, 40), 1);
    step();
    EXPECT_EQ(design_->canvas().loggedStamps(), 0u) << "the held finger painted";
    upAt(at + Vec2(30, 40), 1);
    step();
}

TEST_F(DesignFingers, ATouchCancelledByTheBackgroundLetsGoOfItsSticker) {
    KivImage* sticker = landedSticker();
    downAt(sticker->position(), 1);
    step();
    downAt(sticker->position() + Vec2(40, 0), 2);
    step();
    moveBoth(sticker->position(), sticker->position() + Vec2(60, 0));
    step();
    ASSERT_EQ(design_->touchMode(), 2);
    director().stopAnimation();
    step();
    director().startAnimation();
    step();
    EXPECT_EQ(design_->selectedSticker(), 0);
    EXPECT_EQ(design_->touchMode(), 1);
}

TEST_F(DesignFingers, StrokesStayUnderTheFingerWhenTheSceneIsScaledForAnAd) {
    design_->setScaleY(0.9f);  // as the ad scaling leaves it
    const Vec2 a(60, 400), b(200, 420);
    downAt(a);
    step();
    EXPECT_TRUE(screen_test::near(design_->brush()->position(), design_->convertToNodeSpace(a), 0.05f));
    moveAt(b);
    step();
    EXPECT_TRUE(screen_test::near(design_->brush()->position(), design_->convertToNodeSpace(b), 0.05f));
    upAt(b);
    step();
}

}  // namespace
