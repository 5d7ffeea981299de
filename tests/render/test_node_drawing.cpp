// Nodes drawn for real by the GL device: sprites (anchor, rotation, scale,
// flips, opacity, colour), colour layers, nested transforms and z-order, the
// design size stretched to the frame, batching, progress timers.
#include <functional>
#include <string>
#include <vector>

#include "engine/color_layer.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "gl_scene_fixture.h"

namespace engine::test {
namespace {

// A pixel at x covers x to x + 1, so a shape spanning 16..24 includes pixel 16 but not 24. Since y
// counts upwards, a larger y lies higher in the picture. Probes expecting kBlack pin down where a
// shape ends.
struct Probe {
    int x, y;  // frame pixel from the bottom-left
    Rgba expected;
};

::testing::AssertionResult probesMatch(const Image& image, const std::vector<Probe>& probes, int tolerance = 1) {
    // Stops at the first probe that differs and puts its position before the colour message,
    // because a bare colour mismatch would not tell which of a case's probes failed. An empty list
    // passes.
    for (const Probe& p : probes) {
        const ::testing::AssertionResult r = near(at(image, p.x, p.y), p.expected, tolerance);
        if (!r) return ::testing::AssertionFailure() << "at (" << p.x << ", " << p.y << "): " << r.message();
    }
    return ::testing::AssertionSuccess();
}

// --- Sprites ------------------------------------------------------------------

struct SpriteCase {
    // Becomes the test's name suffix, so it must be unique within the suite and hold only
    // characters that googletest accepts there.
    const char* name;
    // Runs after the default position and scale are set, so it may override them: setScaleX(8)
    // replaces just the horizontal 4, and the sprite becomes 16 x 8 pixels, x 12..28.
    std::function<void(Sprite&)> setup;  // the sprite starts at (20, 30), scale 4: 8 x 8 pixels
    std::vector<Probe> probes;
};

class SpriteDrawing : public GlSceneTest, public ::testing::WithParamInterface<SpriteCase> {};

// One quadrant per colour makes turns and mirrors distinguishable, which a plain square would not:
// a quarter turn clockwise takes red from the top left to the top right, while FlippedX puts red
// there too but leaves yellow at the bottom left instead of the bottom right.
TEST_P(SpriteDrawing, ShowsTheQuadrantsWhereTheTransformPutsThem) {
    const SpriteCase& c = GetParam();
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setPosition(20, 30);
    sprite->setScale(4);
    c.setup(*sprite);
    scene->addChild(sprite);
    director().runWithScene(scene);
    step();
    EXPECT_TRUE(probesMatch(frame(), c.probes));
}

// Red at opacity 128 over black: 255 * 128 / 255 = 128. The frame's own alpha is still expected to
// read 255.
const Rgba kHalfRed{128, 0, 0, 255};

// The anchor is the point of the sprite that lands on (20, 30). With (0, 0) the 8 x 8 square spans
// 20..28 x 30..38, with (1, 1) it spans 12..20 x 22..30, so the old centre's neighbours turn
// black. A tint multiplies channel by channel: yellow (255, 255, 0) under (255, 128, 0) gives
// (255, 128, 0), and blue gives black.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpriteDrawing,
    ::testing::Values(
        // Covers x 16..24, y 26..34.
        SpriteCase{"Upright", [](Sprite&) {},
                   {{18, 32, kRed}, {22, 32, kGreen}, {18, 28, kBlue}, {22, 28, kYellow}, {14, 30, kBlack},
                    {25, 30, kBlack}, {20, 35, kBlack}}},
        SpriteCase{"AnchorBottomLeft", [](Sprite& s) { s.setAnchorPoint({0, 0}); },
                   {{22, 36, kRed}, {26, 32, kYellow}, {18, 28, kBlack}}},
        SpriteCase{"AnchorTopRight", [](Sprite& s) { s.setAnchorPoint({1, 1}); },
                   {{14, 28, kRed}, {18, 24, kYellow}, {22, 32, kBlack}}},
        SpriteCase{"RotatedClockwise", [](Sprite& s) { s.setRotation(90); },
                   {{22, 32, kRed}, {22, 28, kGreen}, {18, 28, kYellow}, {18, 32, kBlue}}},
        SpriteCase{"RotatedHalfTurn", [](Sprite& s) { s.setRotation(180); },
                   {{22, 28, kRed}, {18, 28, kGreen}, {22, 32, kBlue}, {18, 32, kYellow}}},
        SpriteCase{"ScaledWide", [](Sprite& s) { s.setScaleX(8); },
                   {{14, 32, kRed}, {26, 32, kGreen}, {14, 28, kBlue}, {10, 30, kBlack}, {29, 30, kBlack}}},
        SpriteCase{"FlippedX", [](Sprite& s) { s.setFlipX(true); },
                   {{18, 32, kGreen}, {22, 32, kRed}, {18, 28, kYellow}, {22, 28, kBlue}}},
        SpriteCase{"FlippedY", [](Sprite& s) { s.setFlipY(true); },
                   {{18, 32, kBlue}, {22, 32, kYellow}, {18, 28, kRed}, {22, 28, kGreen}}},
        SpriteCase{"HalfOpacity", [](Sprite& s) { s.setOpacity(128); },
                   {{18, 32, kHalfRed}, {22, 28, {128, 128, 0, 255}}, {14, 30, kBlack}}},
        SpriteCase{"Tinted", [](Sprite& s) { s.setColor({255, 128, 0}); },
                   {{18, 32, kRed}, {22, 32, {0, 128, 0, 255}}, {18, 28, kBlack}, {22, 28, {255, 128, 0, 255}}}},
        SpriteCase{"TintedAndFaded",
                   [](Sprite& s) {
                       // Cyan removes the red channel, and 51 / 255 is one fifth: yellow becomes
                       // green and then (0, 51, 0), blue becomes (0, 0, 51), and red vanishes.
                       s.setColor({0, 255, 255});
                       s.setOpacity(51);
                   },
                   {{22, 28, {0, 51, 0, 255}}, {18, 28, {0, 0, 51, 255}}, {18, 32, kBlack}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Colour layers ------------------------------------------------------------

TEST_F(GlSceneTest, ColourLayersFillTheWindowOrTheirSizeAndBlendOverWhatIsBelow) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({255, 0, 0, 255}));
    // Half-transparent blue, 10 x 10 from (5, 5): layers put their origin at the position.
    ColorLayer* veil = ColorLayer::create({0, 0, 255, 128}, 10, 10);
    // The veil covers 5..15 on both axes, so (14, 14) is inside while (4, 4) and (16, 16) are
    // outside. A centred anchor would shift it to 0..10 and fail the probe at (14, 14).
    veil->setPosition(5, 5);
    scene->addChild(veil);
    director().runWithScene(scene);
    step();
    const Image f = frame();
    // 128 / 255 of blue over (1 - 128 / 255) of red.
    EXPECT_TRUE(probesMatch(f, {{7, 7, {127, 0, 128, 255}}, {14, 14, {127, 0, 128, 255}}, {4, 4, kRed},
                                {16, 16, kRed}, {0, 0, kRed}, {39, 59, kRed}}));
}

// --- Nested transforms and z-order ----------------------------------------------

TEST_F(GlSceneTest, NestedTransformsCompose) {
    Scene* scene = Scene::create();
    Node* outer = Node::create();
    outer->setPosition(10, 0);
    Node* inner = Node::create();  // at (20, 30) in the window, turned a quarter clockwise, doubled
    inner->setPosition(10, 30);
    inner->setRotation(90);
    inner->setScale(2);
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    // Traced outwards: (5, 0) doubled is (10, 0), a quarter turn clockwise makes it (0, -10), and
    // adding the inner origin (20, 30) gives (20, 20). Were the inner scale not applied to the
    // child's position, the centre would be (20, 25).
    sprite->setPosition(5, 0);  // 5 along the inner x axis: 10 points straight down in the window
    sprite->setScale(2);        // 2 x 2 texels, doubled twice: 8 x 8 pixels
    inner->addChild(sprite);
    outer->addChild(inner);
    scene->addChild(outer);
    director().runWithScene(scene);
    step();
    // Centred on (20, 20), covering 16..24 on both axes, turned a quarter clockwise.
    EXPECT_TRUE(probesMatch(frame(), {{22, 22, kRed}, {22, 18, kGreen}, {18, 18, kYellow}, {18, 22, kBlue},
                                      {20, 30, kBlack}, {15, 20, kBlack}}));
}

// Zero counts as in front: just a negative z puts the child behind its parent.
struct ZOrderCase {
    const char* name;
    int childZ;
    Rgba expected;  // at the spot both cover
};

class ChildZOrder : public GlSceneTest, public ::testing::WithParamInterface<ZOrderCase> {};

TEST_P(ChildZOrder, NegativeChildrenDrawBeforeTheirParent) {
    Scene* scene = Scene::create();
    Sprite* parent = Sprite::createWithTexture(texture(1, 1, {kRed}));
    parent->setPosition(20, 30);
    parent->setScale(8);
    Sprite* child = Sprite::createWithTexture(texture(1, 1, {kGreen}));
    // The child inherits the parent's scale of 8, so its one texel covers the same 16..24 x 26..34
    // square. With both colours on exactly the same pixels, the one probe shows which was drawn
    // last.
    child->setPosition(0.5f, 0.5f);  // centre of the parent's one-texel content
    parent->addChild(child, GetParam().childZ);
    scene->addChild(parent);
    director().runWithScene(scene);
    step();
    EXPECT_TRUE(near(at(frame(), 20, 30), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Order, ChildZOrder,
                         ::testing::Values(ZOrderCase{"Behind", -1, kRed}, ZOrderCase{"Level", 0, kGreen},
                                           ZOrderCase{"InFront", 1, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The design size stretched to the frame -------------------------------------

class StretchedFrame : public GlSceneTest {
protected:
    // The factors differ per axis: 80 / 40 = 2 across and 30 / 60 = 0.5 up. A single uniform scale
    // could not satisfy the probes below.
    Size frameSize() const override { return {80, 30}; }  // twice as wide, half as high
    Size designSize() const override { return {40, 60}; }
};

TEST_F(StretchedFrame, DesignPointsAreStretchedOnBothAxes) {
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setPosition(20, 30);
    sprite->setScale(4);  // design 16..24 x 26..34: frame 32..48 x 13..17
    scene->addChild(sprite);
    director().runWithScene(scene);
    step();
    const Image f = frame();
    // Checked with ASSERT so that a frame of the wrong size ends the test before the probes read
    // pixels by position.
    ASSERT_EQ(f.width(), 80);
    ASSERT_EQ(f.height(), 30);
    // The square is now 16 x 4 pixels, its halves meeting at x 40 and y 15. Row 13 is therefore in
    // the lower half, row 16 in the upper, and row 18 is above it.
    EXPECT_TRUE(probesMatch(f, {{34, 16, kRed}, {46, 16, kGreen}, {34, 13, kBlue}, {46, 13, kYellow},
                                {30, 15, kBlack}, {49, 15, kBlack}, {40, 18, kBlack}}));
}

// --- Batching -------------------------------------------------------------------

struct BatchCase {
    const char* name;
    int sprites;
    // The result indexes a two-element array, so it must be 0 or 1.
    std::function<int(int)> textureOf;  // which of two textures sprite i shows
    // One call per run of neighbours with the same texture: 300 and 300 grouped make 2, while 50
    // alternating sprites make 50 runs.
    std::size_t drawCalls;
};

class SpriteBatching : public GlSceneTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(SpriteBatching, SpritesOfOneTextureInARowShareOneDrawCall) {
    const BatchCase& c = GetParam();
    // Created once and shared by the sprites. A new texture for each sprite would leave nothing to
    // batch, even with equal colours.
    Texture2D* textures[2] = {texture(1, 1, {kRed}), texture(1, 1, {kGreen})};
    Scene* scene = Scene::create();
    for (int i = 0; i < c.sprites; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[c.textureOf(i)]);
        // Fills rows of 40 and wraps after 60 rows, which keeps positions within the 40 x 60
        // window: sprite 1999 sits at (39, 49).
        s->setPosition(static_cast<float>(i % 40), static_cast<float>(i / 40 % 60));
        // Differing rotations show that sprites need not have the same transform to share a call.
        s->setRotation(static_cast<float>(i * 7));
        scene->addChild(s);
    }
    director().runWithScene(scene);
    step();
    EXPECT_EQ(device->stats().drawCalls, c.drawCalls);
    // Four corners per sprite, 8000 for the 2000 case, so a low number of calls cannot come from
    // sprites being left out.
    EXPECT_EQ(device->stats().vertices, static_cast<std::size_t>(4 * c.sprites));
}

INSTANTIATE_TEST_SUITE_P(
    Textures, SpriteBatching,
    ::testing::Values(BatchCase{"OneTexture", 2000, [](int) { return 0; }, 1},
                      BatchCase{"TwoTexturesGrouped", 600, [](int i) { return i < 300 ? 0 : 1; }, 2},
                      BatchCase{"TwoTexturesAlternating", 50, [](int i) { return i % 2; }, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Progress timers --------------------------------------------------------------

struct TimerCase {
    const char* name;
    ProgressTimerType type;
    // A fraction of the timer's size, from the bottom left: the point a bar grows from, or the
    // centre of a radial sweep.
    Vec2 midpoint;
    // How far a bar's size follows the percentage on each axis. With (1, 0) the width changes and
    // the height stays full.
    Vec2 rate;
    bool reverse;
    float percentage;
    std::vector<Probe> probes;  // the timer covers 10..30 x 20..40
};

class ProgressTimerDrawing : public GlSceneTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ProgressTimerDrawing, ShowsOnlyTheRevealedPart) {
    const TimerCase& c = GetParam();
    Scene* scene = Scene::create();
    // The timer takes the picture's content size: a 20 x 20 texture.
    Sprite* picture = Sprite::createWithTexture(texture(20, 20, std::vector<Rgba>(400, kWhite)));
    ProgressTimer* timer = ProgressTimer::create(picture);
    timer->setType(c.type);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percentage);
    // The centre of the 20 x 20 picture, which gives the 10..30 x 20..40 area that the probes rely
    // on.
    timer->setPosition(20, 30);
    scene->addChild(timer);
    director().runWithScene(scene);
    step();
    EXPECT_TRUE(probesMatch(frame(), c.probes));
}

// Bars: 50 percent from the left lights x 10..20, 25 percent from the bottom lights y 20..25, and
// 50 percent on both axes from the centre leaves a 10 x 10 square, 15..25 x 25..35. Radial sweeps
// start straight up: a quarter clockwise lights the upper right, reversed the upper left, and
// three quarters leave just the upper left dark.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ProgressTimerDrawing,
    ::testing::Values(
        TimerCase{"BarFromTheLeft", ProgressTimerType::Bar, {0, 0.5f}, {1, 0}, false, 50,
                  {{12, 30, kWhite}, {19, 38, kWhite}, {21, 30, kBlack}, {28, 30, kBlack}}},
        TimerCase{"BarFromTheRight", ProgressTimerType::Bar, {1, 0.5f}, {1, 0}, false, 50,
                  {{12, 30, kBlack}, {21, 30, kWhite}, {28, 22, kWhite}}},
        TimerCase{"BarFromTheBottom", ProgressTimerType::Bar, {0.5f, 0}, {0, 1}, false, 25,
                  {{20, 22, kWhite}, {11, 24, kWhite}, {20, 26, kBlack}, {20, 38, kBlack}}},
        TimerCase{"BarFromTheCentre", ProgressTimerType::Bar, {0.5f, 0.5f}, {1, 1}, false, 50,
                  {{20, 30, kWhite}, {16, 26, kWhite}, {12, 22, kBlack}, {28, 38, kBlack}}},
        TimerCase{"RadialQuarterClockwise", ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 25,
                  {{25, 35, kWhite}, {15, 35, kBlack}, {25, 25, kBlack}, {15, 25, kBlack}}},
        TimerCase{"RadialQuarterCounterClockwise", ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, true, 25,
                  {{15, 35, kWhite}, {25, 35, kBlack}, {25, 25, kBlack}, {15, 25, kBlack}}},
        TimerCase{"RadialThreeQuarters", ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 75,
                  {{25, 35, kWhite}, {25, 25, kWhite}, {15, 25, kWhite}, {15, 35, kBlack}}},
        TimerCase{"Empty", ProgressTimerType::Radial, {0.5f, 0.5f}, {1, 1}, false, 0,
                  {{25, 35, kBlack}, {15, 25, kBlack}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
