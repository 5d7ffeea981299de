// Progress timer model: percentage, midpoint and rate clamping, the revealed
// bar, the radial fan in both directions, and what it draws.
#include <gtest/gtest.h>

#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine_fixture.h"
#include "null_render_device.h"
#include "picture_files.h"

namespace {

using engine::ProgressTimer;
using engine::ProgressTimerType;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

// Wraps one timer around a 100 by 20 sprite. Tests change only the timer, so a value read back
// from its sprite or from a draw shows what the timer passed on.
class ProgressTimerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setPicturePacking(false);  // the plain case: one texture per picture
        // The picture has to be registered before the sprite that asks for it by name is created.
        pictures_.add("bar.png", 100, 20);
        timer_ = RefPtr<ProgressTimer>(ProgressTimer::create(engine::Sprite::create("bar.png")));
    }
    void TearDown() override {
        // Members outlive TearDown, so the reference is dropped by hand here, before the base
        // class takes down the engine.
        timer_.reset();
        EngineTest::TearDown();
    }
    testing_support::PictureFiles pictures_;
    RefPtr<ProgressTimer> timer_;
};

TEST_F(ProgressTimerTest, TakesTheSpritesSizeAndClampsItsSettings) {
    EXPECT_EQ(timer_->contentSize(), engine::Size(100, 20));
    EXPECT_EQ(timer_->anchorPoint(), Vec2(0.5f, 0.5f));
    timer_->setPercentage(150);
    EXPECT_EQ(timer_->percentage(), 100);
    timer_->setPercentage(-3);
    EXPECT_EQ(timer_->percentage(), 0);
    // Each axis is clamped to 0..1 separately: 2 becomes 1 and -1 becomes 0.
    timer_->setMidpoint({2, -1});
    EXPECT_EQ(timer_->midpoint(), Vec2(1, 0));
    timer_->setOpacity(90);
    EXPECT_EQ(timer_->sprite()->opacity(), 90);
}

// Rectangles are fractions of the picture, not pixels. The midpoint is the spot the bar grows
// from. A rate of 1 makes that axis follow the percentage, and a rate of 0 keeps it at full
// length.
struct BarCase {
    const char* what;
    Vec2 midpoint, rate;
    float percentage;
    Rect expected;
};

class ProgressBar : public ProgressTimerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBar, RevealsTheExpectedSpan) {
    const BarCase& c = GetParam();
    timer_->setType(ProgressTimerType::Bar);
    timer_->setMidpoint(c.midpoint);
    timer_->setBarChangeRate(c.rate);
    timer_->setPercentage(c.percentage);
    const Rect r = timer_->barRect();
    EXPECT_NEAR(r.minX(), c.expected.minX(), 1e-5) << c.what;
    EXPECT_NEAR(r.minY(), c.expected.minY(), 1e-5) << c.what;
    EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-5) << c.what;
    EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-5) << c.what;
}

// The origin works out as midpoint * (1 - size) on each axis. At 40 % from the right the width is
// 0.4, so x = 1 * (1 - 0.4) = 0.6. An empty bar still has height 1, because its y rate is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressBar,
    ::testing::Values(BarCase{"from the left", {0, 0}, {1, 0}, 25, {0, 0, 0.25f, 1}},
                      BarCase{"from the right", {1, 1}, {1, 0}, 40, {0.6f, 0, 0.4f, 1}},
                      BarCase{"from the centre", {0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0, 0.5f, 1}},
                      BarCase{"upwards", {0, 0}, {0, 1}, 75, {0, 0, 1, 0.75f}},
                      BarCase{"both axes", {0, 0}, {1, 1}, 50, {0, 0, 0.5f, 0.5f}},
                      BarCase{"full", {1, 1}, {1, 0}, 100, {0, 0, 1, 1}},
                      BarCase{"empty", {0, 0}, {1, 0}, 0, {0, 0, 0, 1}}));

// Points are in unit coordinates with y pointing up: the centre, the top middle, the corners the
// sweep has passed, then the point where it stops.
struct FanCase {
    const char* what;
    float percentage;
    bool reverse;
    std::vector<Vec2> expected;
};

class ProgressRadial : public ProgressTimerTest, public ::testing::WithParamInterface<FanCase> {};

// No type is set, so this also relies on a new timer being radial.
TEST_P(ProgressRadial, SweepsFromStraightUp) {
    const FanCase& c = GetParam();
    timer_->setPercentage(c.percentage);
    timer_->setReverseDirection(c.reverse);
    const auto fan = timer_->radialFan();
    // Must be an ASSERT: the loop indexes both vectors by the fan's size.
    ASSERT_EQ(fan.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].x, c.expected[i].x, 1e-5) << c.what << " point " << i;
        EXPECT_NEAR(fan[i].y, c.expected[i].y, 1e-5) << c.what << " point " << i;
    }
}

// A quarter is 90 degrees, so the edge runs from (0.5, 1) past the corner (1, 1) to (1, 0.5); the
// reverse direction mirrors x. A full sweep repeats (0.5, 1) to close the outline, while 0 % gives
// no points at all, not even the centre.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressRadial,
    ::testing::Values(FanCase{"nothing", 0, false, {}},
                      FanCase{"a quarter clockwise", 25, false, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
                      FanCase{"a quarter the other way", 25, true, {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
                      FanCase{"half", 50, false, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
                      FanCase{"all", 100, false,
                              {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}}));

TEST_F(ProgressTimerTest, DrawsTheRevealedPartWithTheSpritesTexture) {
    // Renders one whole frame with identity transforms, so the recorded vertices stay in the
    // timer's own coordinates.
    auto draw = [&] {
        engine::Renderer& r = director().renderer();
        r.beginFrame(320, 480, engine::Mat4::identity());
        timer_->visit(r, engine::Mat4::identity());
        r.endFrame();
        return director().nullDevice().drawsThisFrame();
    };
    EXPECT_TRUE(draw().empty());  // 0 %
    timer_->setPercentage(50);
    auto radial = draw();
    ASSERT_EQ(radial.size(), 1u);
    // Half a sweep has five fan points, which make 5 - 2 = 3 triangles, or 9 indices.
    EXPECT_EQ(radial[0].vertexCount, 5u);
    EXPECT_EQ(radial[0].indexCount, 9u);
    timer_->setType(ProgressTimerType::Bar);
    timer_->setMidpoint({0, 0});
    timer_->setBarChangeRate({1, 0});
    auto bar = draw();
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].vertexCount, 4u);
    // The bar grows from x = 0, and half of the 100 width is taken off for the anchor: 0 - 50 =
    // -50.
    EXPECT_FLOAT_EQ(bar[0].firstVertex.x, -50);  // anchor at the centre: left edge
    EXPECT_FLOAT_EQ(bar[0].firstVertex.u, 0);
}

}  // namespace
