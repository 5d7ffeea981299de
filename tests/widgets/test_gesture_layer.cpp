// The gesture layer: taps, double taps, long taps and swipes recognised from
// real touches queued through the director and delivered by stepped frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/ref.h"
#include "kit/XTLayer.h"
#include "kit_fixture.h"

namespace {

using engine::Vec2;

std::string at(Vec2 p) { return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")"; }

// Writes every call it receives, in order, with the point it was given.
class GestureRecorder : public XTLayer {
public:
    static GestureRecorder* create() { return engine::makeAutoreleased<GestureRecorder>(); }
    GestureRecorder() { setTouchEnabled(true); }

    void xtTouchesBegan(Vec2 p) override {
        pressMs = millisecondNow();
        calls.push_back("began" + at(p));
    }
    void xtTouchesMoved(Vec2 p) override { calls.push_back("moved" + at(p)); }
    void xtTouchesEnded(Vec2 p) override { calls.push_back("ended" + at(p)); }
    void xtTouchesBegan(const engine::TouchSet& s) override { calls.push_back("began-set" + std::to_string(s.size())); }
    void xtTouchesMoved(const engine::TouchSet& s) override { calls.push_back("moved-set" + std::to_string(s.size())); }
    void xtTouchesEnded(const engine::TouchSet& s) override { calls.push_back("ended-set" + std::to_string(s.size())); }
    void xtTapGesture(Vec2 p) override { gestures.push_back("tap" + at(p)); }
    void xtDoubleTapGesture(Vec2 p) override { gestures.push_back("double" + at(p)); }
    void xtLongTapGesture(Vec2 p) override { gestures.push_back("long" + at(p)); }
    void xtSwipeGesture(XTTouchDirection d, float distance, float speed) override {
        static const char* names[] = {"right", "left", "down", "up"};
        gestures.push_back(std::string("swipe-") + names[d]);
        swipeDistance = distance;
        swipeSpeed = speed;
        // Modulo 2^32, as the clock wraps.
        swipeMs = static_cast<int>(static_cast<std::uint32_t>(millisecondNow()) - static_cast<std::uint32_t>(pressMs));
    }

    std::vector<std::string> calls;
    std::vector<std::string> gestures;
    int pressMs = 0;
    int swipeMs = 0;
    float swipeDistance = 0;
    float swipeSpeed = 0;
};

class GestureLayerTest : public kit_testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        layer_ = GestureRecorder::create();
        scene()->addChild(layer_);
    }
    // Everything the tap window can still decide is decided after this.
    void settle() { step(30); }
    const std::vector<std::string>& gestures() const { return layer_->gestures; }

    GestureRecorder* layer_ = nullptr;  // held by the scene
};

using Gestures = std::vector<std::string>;

TEST_F(GestureLayerTest, OneTapFiresAQuarterSecondAfterItsEnd) {
    tap({100, 200});
    EXPECT_EQ(layer_->tapCount(), 1);
    step(13);
    EXPECT_TRUE(gestures().empty()) << "the tap window is still open";
    step(1);
    EXPECT_EQ(gestures(), Gestures{"tap(100,200)"});
    EXPECT_EQ(layer_->tapCount(), 0);
    settle();
    EXPECT_EQ(gestures(), Gestures{"tap(100,200)"});
}

TEST_F(GestureLayerTest, CallbacksComeInOrderWithPointsInLayerSpace) {
    // The layer sits away from the origin: points are handed over in its space.
    layer_->setPosition(10, 20);
    down({100, 200});
    step();
    move({110, 200});
    step();
    up({120, 200});
    step();
    EXPECT_EQ(layer_->calls, (std::vector<std::string>{"began(90,180)", "began-set1", "moved(100,180)", "moved-set1",
                                                         "ended(110,180)", "ended-set1"}));
}

TEST_F(GestureLayerTest, OnlyTheFirstTouchOfASetCounts) {
    director().queueTouchesBegin({1, 2}, {director().convertToUI({50, 60}), director().convertToUI({250, 400})});
    step();
    director().queueTouchesEnd({1, 2}, {director().convertToUI({50, 60}), director().convertToUI({250, 400})});
    step();
    settle();
    EXPECT_EQ(layer_->calls, (std::vector<std::string>{"began(50,60)", "began-set2", "ended(50,60)", "ended-set2"}));
    EXPECT_EQ(gestures(), Gestures{"tap(50,60)"});
}

// How many frames after the first tap's end the second tap ends.
struct TwoTapCase {
    const char* name;
    int secondEndAfter;
    Gestures expected;
};

class TwoTapTest : public GestureLayerTest, public ::testing::WithParamInterface<TwoTapCase> {};

TEST_P(TwoTapTest, SecondTapInsideTheWindowMakesADoubleTap) {
    const TwoTapCase& c = GetParam();
    tap({100, 200});
    step(c.secondEndAfter - 2);
    tap({140, 260});
    settle();
    EXPECT_EQ(gestures(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Window, TwoTapTest,
    ::testing::Values(TwoTapCase{"quick", 4, {"double(140,260)"}},
                      // The end is delivered before the timers of its frame run.
                      TwoTapCase{"lastFrameOfTheWindow", 14, {"double(140,260)"}},
                      TwoTapCase{"justAfterTheWindow", 15, {"tap(100,200)", "tap(140,260)"}},
                      TwoTapCase{"wellApart", 40, {"tap(100,200)", "tap(140,260)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureLayerTest, ThreeQuickTapsGiveNothing) {
    tap({100, 200});
    tap({100, 200});
    tap({100, 200});
    settle();
    EXPECT_TRUE(gestures().empty());
    EXPECT_EQ(layer_->tapCount(), 0);
    // The window closed: the next tap is a tap again.
    tap({30, 40});
    settle();
    EXPECT_EQ(gestures(), Gestures{"tap(30,40)"});
}

TEST_F(GestureLayerTest, DoubleTapDoesNotCareAboutMoves) {
    drag({100, 200}, {104, 200}, 1);
    drag({100, 200}, {104, 203}, 1);
    settle();
    EXPECT_EQ(gestures(), Gestures{"double(104,203)"});
}

TEST_F(GestureLayerTest, TapWithAMoveGivesNoTapButStillEnds) {
    drag({100, 200}, {103, 201}, 1);
    settle();
    EXPECT_TRUE(gestures().empty());
    EXPECT_EQ(layer_->calls.back(), "ended-set1");
    EXPECT_EQ(layer_->calls[layer_->calls.size() - 2], "ended(103,201)");
}

// A touch held still for a number of frames (60 frames a second).
struct HoldCase {
    const char* name;
    int frames;
    Gestures expected;
};

class HoldTest : public GestureLayerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, LongTapFromTwoSecondsOn) {
    const HoldCase& c = GetParam();
    down({60, 70});
    step();
    step(c.frames - 1);
    up({60, 70});
    step();
    settle();
    EXPECT_EQ(gestures(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Held, HoldTest,
                         ::testing::Values(HoldCase{"justShort", 119, {"tap(60,70)"}},
                                           HoldCase{"twoSeconds", 120, {"long(60,70)"}},
                                           HoldCase{"twoAndAHalfSeconds", 150, {"long(60,70)"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureLayerTest, LongTapAndSwipeNeitherOpenNorExtendTheTapWindow) {
    drag({20, 200}, {220, 200}, 6);
    tap({80, 90});
    settle();
    EXPECT_EQ(gestures(), (Gestures{"swipe-right", "tap(80,90)"})) << "a swipe is not counted as a first tap";

    layer_->gestures.clear();
    down({60, 70});
    step(121);
    up({60, 70});
    step();
    tap({80, 90});
    settle();
    EXPECT_EQ(gestures(), (Gestures{"long(60,70)", "tap(80,90)"})) << "a long tap is not counted as a first tap";
}

TEST_F(GestureLayerTest, PendingTapIsDecidedOnTheLatestTouch) {
    // A swipe inside an open tap window adds nothing to the count, but its
    // moves mark the latest touch as moved, so the pending tap does not fire.
    tap({100, 200});
    drag({20, 200}, {220, 200}, 6);
    settle();
    EXPECT_EQ(gestures(), Gestures{"swipe-right"});
    EXPECT_EQ(layer_->tapCount(), 0);
}

// A straight drag: from, to, frames between press and release.
struct SwipeCase {
    const char* name;
    Vec2 from, to;
    int frames;
    const char* expected;  // gesture, or "" for none
    float distance;
};

class SwipeTest : public GestureLayerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, SwipesNeedDistanceDominanceAndSpeed) {
    const SwipeCase& c = GetParam();
    drag(c.from, c.to, c.frames - 1);
    settle();
    if (c.expected[0] == '\0') {
        EXPECT_TRUE(gestures().empty()) << "moved drags are never taps either";
        return;
    }
    ASSERT_EQ(gestures(), Gestures{c.expected});
    EXPECT_FLOAT_EQ(layer_->swipeDistance, c.distance);
    ASSERT_GT(layer_->swipeMs, 0);
    EXPECT_FLOAT_EQ(layer_->swipeSpeed, static_cast<float>(static_cast<double>(c.distance) / layer_->swipeMs));
}

// Window 320 x 480: a swipe must exceed 96 points across or 144 up and down,
// and end sooner than 500 ms (30 frames).
INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeTest,
    ::testing::Values(SwipeCase{"right200In300ms", {50, 200}, {250, 200}, 18, "swipe-right", 200},
                      SwipeCase{"right200In600ms", {50, 200}, {250, 200}, 36, "", 0},
                      SwipeCase{"right200In483ms", {50, 200}, {250, 200}, 29, "swipe-right", 200},
                      SwipeCase{"right200In500ms", {50, 200}, {250, 200}, 30, "", 0},
                      SwipeCase{"rightExactlyThirtyPercent", {100, 200}, {196, 200}, 18, "", 0},
                      SwipeCase{"rightJustOverThirtyPercent", {100, 200}, {196.5f, 200}, 18, "swipe-right", 96.5f},
                      SwipeCase{"leftJustOver", {250, 200}, {153, 200}, 18, "swipe-left", 97},
                      SwipeCase{"leftExactly", {250, 200}, {154, 200}, 18, "", 0},
                      SwipeCase{"upExactlyThirtyPercent", {100, 100}, {100, 244}, 18, "", 0},
                      SwipeCase{"upJustOver", {100, 100}, {100, 245}, 18, "swipe-up", 145},
                      SwipeCase{"downJustOver", {100, 400}, {100, 255}, 18, "swipe-down", 145},
                      SwipeCase{"down200In500ms", {100, 400}, {100, 200}, 30, "", 0},
                      SwipeCase{"mostlyAcross", {50, 100}, {250, 299}, 18, "swipe-right", 200},
                      SwipeCase{"mostlyUp", {50, 100}, {249, 300}, 18, "swipe-up", 200},
                      SwipeCase{"farButNotFarEnoughUp", {50, 100}, {140, 240}, 18, "", 0},
                      SwipeCase{"exactDiagonal", {20, 40}, {220, 240}, 18, "", 0},
                      SwipeCase{"exactDiagonalBack", {300, 460}, {100, 260}, 6, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureLayerTest, ASwipeDownAndUpInOneFrameHasAFiniteSpeed) {
    // No time passes between the press and the release: the speed counts one
    // millisecond instead of dividing by zero.
    down({50, 200});
    up({250, 200});
    step();
    ASSERT_EQ(gestures(), Gestures{"swipe-right"});
    EXPECT_TRUE(std::isfinite(layer_->swipeSpeed));
    EXPECT_FLOAT_EQ(layer_->swipeSpeed, 200.0f);
}

TEST_F(GestureLayerTest, ACancelledTouchEndsAsALiftedFinger) {
    // Going to the background or a system gesture cancels the touch: the
    // scene still hears its end, so a held tool is put back.
    down({100, 200});
    step();
    move({110, 200});
    step();
    cancel({120, 200});
    step();
    EXPECT_EQ(layer_->calls, (std::vector<std::string>{"began(100,200)", "began-set1", "moved(110,200)", "moved-set1",
                                                         "ended(120,200)", "ended-set1"}));
    // The director cancels what is still down when the game stops its frames.
    layer_->calls.clear();
    down({30, 40});
    step();
    director().stopAnimation();
    step();
    director().startAnimation();
    EXPECT_EQ(layer_->calls, (std::vector<std::string>{"began(30,40)", "began-set1", "ended(30,40)", "ended-set1"}));
}

TEST_F(GestureLayerTest, SwipeDirectionIsRemembered) {
    drag({100, 400}, {100, 100}, 5);
    EXPECT_EQ(layer_->swipeDirection(), SwipeDown);
    drag({250, 200}, {50, 200}, 5);
    EXPECT_EQ(layer_->swipeDirection(), SwipeLeft);
}

// A clock that wraps from 2^31 - 1 to -2^31 milliseconds during the gesture.
class GestureClockTest : public GestureLayerTest {
protected:
    void SetUp() override {
        GestureLayerTest::SetUp();
        // 2147483.600 s is 48 ms before the 32-bit millisecond count turns negative.
        engine::Clock::shared().reset(2147483, 600000);
    }
};

TEST_F(GestureClockTest, MillisecondsFollowTheSteppedFrames) {
    const int before = XTLayer::millisecondNow();
    EXPECT_EQ(before, 2147483600);
    step(30);
    EXPECT_EQ(static_cast<std::uint32_t>(XTLayer::millisecondNow()) - static_cast<std::uint32_t>(before), 500u);
    EXPECT_LT(XTLayer::millisecondNow(), 0) << "wrapped into the negative range";
}

TEST_F(GestureClockTest, GesturesSurviveTheWrap) {
    drag({50, 200}, {250, 200}, 17);
    EXPECT_EQ(gestures(), Gestures{"swipe-right"});
    EXPECT_EQ(layer_->swipeMs, 300);
    layer_->gestures.clear();
    down({60, 70});
    step(150);
    up({60, 70});
    step();
    EXPECT_EQ(gestures(), Gestures{"long(60,70)"});
}

}  // namespace
