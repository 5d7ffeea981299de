// KivActionEffects::KivEntryAction: the slides, Pulse, Shake and Jelly, their
// timing, where they leave the node, and the values that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/menu.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivButtonImage.h"
#include "kit/KivImage.h"
#include "kit_test.h"

namespace {

using engine::Vec2;

constexpr float kW = 320, kH = 480;
// Shake offsets are given in these units: 320 / 768 is about 0.417 and 480 / 1024 is about 0.469,
// so an offset of (3, 3) moves the node by about (1.25, 1.41).
constexpr float kU = kW / 768, kV = kH / 1024;  // one reference-canvas unit on each axis
const Vec2 kStart(100, 200);

// Every test starts one effect through KivEntryAction and then steps frame by frame, comparing
// position, scale and the number of running actions at chosen moments. At 60 frames a second a
// delay of 0.25 s is 15 frames, and the step counts in the tests are worked out that way. The node
// always starts at kStart.
class EntryEffects : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        pictures_.add("button.png", 60, 40);
        node_ = KivImage::imageAdd(scene(), "button.png", kStart.x, kStart.y);
    }
    // Steps until the node runs no action (at most limit frames); returns the frames.
    int runToEnd(int limit = 1000, float dt = kFrame) {
        int frames = 0;
        // Counts whatever runs on node_, so a test has to start its effect before calling this;
        // with nothing running it returns 0 at once.
        while (node_->fetchRunAction() > 0 && frames < limit) {
            step(1, dt);
            ++frames;
        }
        return frames;
    }
    KivImage* node_ = nullptr;
};

TEST_F(EntryEffects, ReferenceScaleOfTheWindow) {
    EXPECT_NEAR(KivActionEffects::referenceScale(), kReferenceScale, 1e-6);
}

// --- Slides -------------------------------------------------------------------

enum class Path { Overshoots, StaysWithin, PullsBackFirst };

struct SlideCase {
    ActionEffects effect;
    Vec2 placed;  // offset from the start, in window sizes, where the node is put at once
    Vec2 ends;    // offset from the start, in window sizes, where it comes to rest
    Path path;    // the easing seen along the way
};

class Slides : public EntryEffects, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slides, WaitThenMoveWithTheirEasing) {
    const SlideCase c = GetParam();
    // Offsets count whole windows, with y growing upwards. EntryFromTop is put at (100, 200 + 480)
    // and comes to rest at (100, 200); ExitToLeft starts in place and ends at (100 - 320, 200).
    const Vec2 placed(kStart.x + c.placed.x * kW, kStart.y + c.placed.y * kH);
    const Vec2 end(kStart.x + c.ends.x * kW, kStart.y + c.ends.y * kH);
    KivActionEffects::KivEntryAction(node_, 0.5f, 0.25f, c.effect);
    EXPECT_EQ(node_->fetchPosition(), placed) << "placed at once";
    // One frame short of the 15 that the delay of 0.25 s takes.
    step(14);
    EXPECT_EQ(node_->fetchPosition(), placed) << "still during the delay";

    // Progress along the travel, 0 at the placed point and 1 at the end.
    const Vec2 travel = end - placed;
    // Every slide moves along one axis only, so the travel along the other is 0 and must not be
    // divided by. The sign cancels out: for ExitToLeft the travel is -320, and at x = -60 the
    // progress is (-60 - 100) / -320 = 0.5.
    const bool horizontal = travel.x != 0;
    auto progress = [&] {
        const Vec2 p = node_->fetchPosition();
        return horizontal ? (p.x - placed.x) / travel.x : (p.y - placed.y) / travel.y;
    };
    float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
    // One frame to finish the delay and 30 for the move of 0.5 s, so 14 + 31 = 45 frames cover the
    // whole 0.75 s and the slide must be over exactly then.
    for (int frame = 0; frame < 31; ++frame) {
        step();
        lowest = std::min(lowest, progress());
        highest = std::max(highest, progress());
    }
    EXPECT_EQ(node_->fetchRunAction(), 0u);
    EXPECT_NEAR(node_->fetchPositionX(), end.x, 1e-3);
    EXPECT_NEAR(node_->fetchPositionY(), end.y, 1e-3);
    // The extremes reveal the easing without checking each frame. Going past the end by over 2 %
    // marks back out, and falling behind the start by over 2 % marks back in; bounce out does
    // neither. The 1e-4 allows for rounding.
    switch (c.path) {
        case Path::Overshoots:  // back out
            EXPECT_GT(highest, 1.02f);
            EXPECT_GE(lowest, 0.0f);
            break;
        case Path::StaysWithin:  // bounce out
            EXPECT_LE(highest, 1.0f + 1e-4f);
            EXPECT_GE(lowest, 0.0f);
            break;
        case Path::PullsBackFirst:  // back in
            EXPECT_LT(lowest, -0.02f);
            EXPECT_LE(highest, 1.0f + 1e-4f);
            break;
    }
}

// EntryFromRight is the one entry that bounces; the other three overshoot. All exits pull back
// before they leave.
INSTANTIATE_TEST_SUITE_P(Effects, Slides,
                         ::testing::Values(SlideCase{EntryFromTop, {0, 1}, {0, 0}, Path::Overshoots},
                                           SlideCase{EntryFromBottom, {0, -1}, {0, 0}, Path::Overshoots},
                                           SlideCase{EntryFromLeft, {-1, 0}, {0, 0}, Path::Overshoots},
                                           SlideCase{EntryFromRight, {1, 0}, {0, 0}, Path::StaysWithin},
                                           SlideCase{ExitToTop, {0, 0}, {0, 1}, Path::PullsBackFirst},
                                           SlideCase{ExitToBottom, {0, 0}, {0, -1}, Path::PullsBackFirst},
                                           SlideCase{ExitToLeft, {0, 0}, {-1, 0}, Path::PullsBackFirst},
                                           SlideCase{ExitToRight, {0, 0}, {1, 0}, Path::PullsBackFirst}));

TEST_F(EntryEffects, EntryFromLeftWaitsOffScreenForItsDelay) {
    KivActionEffects::KivEntryAction(node_, 0.5f, 1.0f, EntryFromLeft);
    // The delay is 60 frames, so after 59 the node still waits at x = 100 - 320 = -220. The next
    // 31 frames complete the 90 that delay and slide take together.
    step(59);
    EXPECT_FLOAT_EQ(node_->fetchPositionX(), kStart.x - kW);
    EXPECT_FLOAT_EQ(node_->fetchPositionY(), kStart.y);
    step(31);
    EXPECT_FLOAT_EQ(node_->fetchPositionX(), kStart.x);
    EXPECT_EQ(node_->fetchRunAction(), 0u);
}

// --- Pulse ----------------------------------------------------------------------

TEST_F(EntryEffects, TwoArgumentPulseEndsAtTheReferenceScaleAtOnce) {
    // A scale far from the reference, so that a pulse which only returned to its starting scale
    // would fail.
    node_->applyScale(1.7f);
    KivActionEffects::KivEntryAction(node_, Pulse);
    step();
    EXPECT_EQ(node_->fetchRunAction(), 0u);
    EXPECT_NEAR(node_->fetchScaleX(), kReferenceScale, 1e-6);
    EXPECT_NEAR(node_->fetchScaleY(), kReferenceScale, 1e-6);
}

TEST_F(EntryEffects, PulseShrinksToEightTenthsAndBackAfterItsDelay) {
    // The duration is that of one leg, not of the whole pulse: 6 frames of delay, 12 down and 12
    // back up, 0.5 s in all.
    KivActionEffects::KivEntryAction(node_, 0.2f, 0.1f, Pulse);
    step(6);
    EXPECT_FLOAT_EQ(node_->fetchScaleX(), 1) << "untouched during the delay";
    step(12);  // 0.3 s: the bottom of the pulse
    EXPECT_NEAR(node_->fetchScaleX(), 0.8f * kReferenceScale, 1e-5);
    EXPECT_NEAR(node_->fetchScaleY(), 0.8f * kReferenceScale, 1e-5);
    EXPECT_EQ(runToEnd(), 12);
    EXPECT_NEAR(node_->fetchScaleX(), kReferenceScale, 1e-6);
}

TEST_F(EntryEffects, ThreeArgumentFormHasNoDelay) {
    KivActionEffects::KivEntryAction(node_, 0.25f, Pulse);
    // Two legs of 0.25 s make 30 frames; any delay would add to that.
    EXPECT_EQ(runToEnd(), 30);
    EXPECT_NEAR(node_->fetchScaleY(), kReferenceScale, 1e-6);
}

// --- Shake ----------------------------------------------------------------------

struct ShakeTiming {
    float duration;
    float delay;
    int frames;  // delay + 0.48 s in 1/60 s frames, whatever the duration
};

class ShakeTimings : public EntryEffects, public ::testing::WithParamInterface<ShakeTiming> {};

TEST_P(ShakeTimings, LastsDelayPlusSixteenSteps) {
    const ShakeTiming c = GetParam();
    KivActionEffects::KivEntryAction(node_, c.duration, c.delay, Shake);
    // Sixteen steps of 0.03 s are 0.48 s, or 28.8 frames, which takes 29. With a delay of 1 s it
    // is 88.8 and so 89, with 0.5 s it is 58.8 and so 59. The duration passed in changes nothing.
    EXPECT_EQ(runToEnd(), c.frames);
    EXPECT_EQ(node_->fetchPosition(), kStart) << "back exactly where it started";
}

INSTANTIATE_TEST_SUITE_P(Timings, ShakeTimings,
                         ::testing::Values(ShakeTiming{0.2f, 0, 29}, ShakeTiming{5.0f, 1.0f, 89},
                                           ShakeTiming{0, 0.5f, 59}));

TEST_F(EntryEffects, ShakeFollowsItsPath) {
    // Each entry is measured from the start point and not from the entry before it, so the offsets
    // do not add up; the last one, (0, 0), brings the node home.
    const Vec2 offsets[] = {{3, 3},  {0, -4}, {-5, 0}, {3, 1}, {3, 3},  {0, -5}, {-5, 0}, {3, 3},
                            {0, -4}, {-5, 0}, {3, 3},  {3, 3}, {0, -4}, {-5, 0}, {3, 3},  {0, 0}};
    KivActionEffects::KivEntryAction(node_, Shake);
    for (int i = 0; i < 16; ++i) {
        // Three frames of 0.01 s end exactly on a step boundary. Frames of 1/60 s would fall
        // between two steps and show a point on the way.
        step(3, 0.01f);  // one 0.03 s step
        EXPECT_NEAR(node_->fetchPositionX(), kStart.x + offsets[i].x * kU, 1e-3) << "step " << i + 1;
        EXPECT_NEAR(node_->fetchPositionY(), kStart.y + offsets[i].y * kV, 1e-3) << "step " << i + 1;
    }
    EXPECT_EQ(node_->fetchRunAction(), 0u);
}

TEST_F(EntryEffects, ShakeCancelsWhatTheNodeWasDoing) {
    node_->applyAction(KivRepeatForever::applyRepeatForever(KivMoveBy::applyMove(0.1f, 50, 0)));
    node_->applyAction(KivScaleTo::applyScale(1, 3));
    step(3);
    // Taken in the middle of both actions. The shake has to return to this point and not to
    // kStart, and the scale has to stay where the cancelled action left it.
    const Vec2 before = node_->fetchPosition();
    const float scale = node_->fetchScaleX();
    KivActionEffects::KivEntryAction(node_, 0.1f, Shake);
    EXPECT_EQ(node_->fetchRunAction(), 1u) << "only the shake runs";
    runToEnd();
    EXPECT_EQ(node_->fetchPosition(), before);
    EXPECT_FLOAT_EQ(node_->fetchScaleX(), scale);
}

// --- Jelly ----------------------------------------------------------------------

class JellyFromScale : public EntryEffects, public ::testing::WithParamInterface<float> {};

// Each of the five steps lasts the given 0.2 s, or 12 frames, so the whole takes 60. The checks
// sit at the end of the first and second steps, then at frame 59 and frame 60. Both axes start
// from different scales, yet must meet the same values.
TEST_P(JellyFromScale, LastsFiveStepsAndSettlesAtTheReferenceScale) {
    node_->applyScaleX(GetParam());
    node_->applyScaleY(GetParam() * 2);
    KivActionEffects::KivEntryAction(node_, 0.2f, 3.0f, Jelly);  // the delay is not used
    step(12);
    EXPECT_NEAR(node_->fetchScaleX(), 1.2f * kReferenceScale, 1e-5) << "wide";
    EXPECT_NEAR(node_->fetchScaleY(), kReferenceScale, 1e-5);
    step(12);
    EXPECT_NEAR(node_->fetchScaleX(), kReferenceScale, 1e-5) << "tall";
    EXPECT_NEAR(node_->fetchScaleY(), 1.2f * kReferenceScale, 1e-5);
    step(35);
    EXPECT_EQ(node_->fetchRunAction(), 1u) << "still running after 59 frames";
    step();
    EXPECT_EQ(node_->fetchRunAction(), 0u) << "done after 1.0 s";
    EXPECT_NEAR(node_->fetchScaleX(), kReferenceScale, 1e-6);
    EXPECT_NEAR(node_->fetchScaleY(), kReferenceScale, 1e-6);
}

// The start at 0 shows that the steps go to fixed scales: multiplying the current scale would
// leave it at 0 for good.
INSTANTIATE_TEST_SUITE_P(StartScales, JellyFromScale, ::testing::Values(1.0f, 0.0f, 2.5f));

// --- Values that do nothing -------------------------------------------------------

class NoEffect : public EntryEffects, public ::testing::WithParamInterface<int> {};

TEST_P(NoEffect, LeavesTheNodeUntouched) {
    node_->applyScale(0.7f);
    KivActionEffects::KivEntryAction(node_, 0.5f, 0.5f, static_cast<ActionEffects>(GetParam()));
    EXPECT_EQ(node_->fetchRunAction(), 0u);
    // As long as the duration and delay together, so an effect that was merely waiting would show
    // by now.
    step(60);
    EXPECT_EQ(node_->fetchPosition(), kStart);
    EXPECT_FLOAT_EQ(node_->fetchScaleX(), 0.7f);
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, NoEffect, ::testing::Values(11, -1, 1000));

// --- The overloads for buttons and menus ------------------------------------------

TEST_F(EntryEffects, ButtonsAndMenusTakeTheSameEffects) {
    KivButtonImage* button = KivButtonImage::imageAdd("button.png", "button.png");
    engine::Menu* menu = engine::Menu::createWithItems({button});
    scene()->addChild(menu);
    // Read before the effect starts, because EntryFromBottom moves the menu away at once.
    const Vec2 menuAt = menu->position();
    button->setPosition(20, 30);

    KivActionEffects::KivEntryAction(button, 0.2f, 0.0f, Jelly);
    KivActionEffects::KivEntryAction(menu, 0.3f, EntryFromBottom);
    EXPECT_EQ(menu->position(), Vec2(menuAt.x, menuAt.y - kH));
    // The jelly needs all 60 frames, five steps of 0.2 s; the menu's slide of 0.3 s is over long
    // before.
    step(60);
    EXPECT_NEAR(button->scaleX(), kReferenceScale, 1e-6);
    EXPECT_NEAR(button->scaleY(), kReferenceScale, 1e-6);
    EXPECT_NEAR(menu->position().y, menuAt.y, 1e-3);

    KivActionEffects::KivEntryAction(button, Pulse);
    KivActionEffects::KivEntryAction(menu, 0.1f, Shake);
    step();
    EXPECT_EQ(button->numberOfRunningActions(), 0u);
    // The pulse without a duration is over after one step, while the shake keeps its own 0.48 s
    // although 0.1 was passed.
    EXPECT_EQ(menu->numberOfRunningActions(), 1u);
    KivActionEffects::KivEntryAction(button, 0.1f, 0.1f, ExitToRight);
    // Delay and slide take 6 frames each. The menu is still shaking then, which must not show in
    // the button's own position.
    step(12);
    EXPECT_NEAR(button->position().x, 20 + kW, 1e-3);
}

}  // namespace
