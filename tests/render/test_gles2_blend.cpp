// The blend functions and colour masks the game draws with, checked as numbers
// on known source and destination pixels.
#include "gl_test_fixture.h"

namespace engine::test {
namespace {

using Gles2Blend = GlDeviceTest;

constexpr BlendFunc kPaint{blend::kOne, blend::kOneMinusSrcAlpha};   // painting, and every sprite
constexpr BlendFunc kErase{blend::kZero, blend::kOneMinusSrcAlpha};  // eraser brushes
constexpr BlendFunc kStraight{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
constexpr BlendFunc kAdditive{blend::kSrcAlpha, blend::kOne};
constexpr BlendFunc kOpaque{blend::kOne, blend::kZero};

struct BlendCase {
    const char* what;
    BlendFunc blend;
    ColorMask mask;
    Rgba destination;  // cleared first
    Rgba source;       // vertex colour of an untextured quad
    Rgba expected;
};

const BlendCase kCases[] = {
    // out = src + dst (1 - As)
    {"paint", kPaint, ColorMask::all(), {40, 80, 120, 200}, {100, 50, 0, 128}, {120, 90, 60, 228}},
    // out = dst (1 - As): the brush colour does not matter
    {"erase", kErase, ColorMask::all(), {40, 80, 120, 200}, {200, 10, 10, 128}, {20, 40, 60, 100}},
    // out = src As + dst (1 - As), alpha included
    {"straight alpha", kStraight, ColorMask::all(), {40, 80, 120, 200}, {200, 100, 50, 128}, {120, 90, 85, 164}},
    {"additive saturates", kAdditive, ColorMask::all(), {40, 80, 120, 200}, {100, 50, 0, 128}, {90, 105, 120, 255}},
    {"opaque replaces", kOpaque, ColorMask::all(), {40, 80, 120, 200}, {100, 50, 0, 128}, {100, 50, 0, 128}},
    // The mud eraser: only alpha is written, so an opaque snapshot keeps its colour and gets a hole.
    {"erase alpha only", kErase, ColorMask::alphaOnly(), {200, 100, 50, 255}, {30, 60, 90, 191}, {200, 100, 50, 64}},
    {"paint alpha only", kPaint, ColorMask::alphaOnly(), {200, 100, 50, 128}, {30, 60, 90, 191}, {200, 100, 50, 223}},
    {"red and alpha only", kOpaque, ColorMask{true, false, false, true}, {1, 2, 3, 4}, {100, 50, 0, 128}, {100, 2, 3, 128}},
};

TEST_F(Gles2Blend, GameBlendFunctionsGiveTheExpectedPixels) {
    for (const BlendCase& c : kCases) {
        SCOPED_TRACE(c.what);
        device->clear(toColour4F(c.destination));
        device->draw(Quad(0, 0, 16, 16, toColour4B(c.source)).call(projection, 0, c.blend, c.mask));
        EXPECT_TRUE(near(pixel(8, 8), c.expected));
        EXPECT_TRUE(near(pixel(0, 15), c.expected));
    }
}

TEST_F(Gles2Blend, StateFromOneCallDoesNotLeakIntoTheNext) {
    // Every case twice in a row, the second time after a different state, without reading in between.
    for (const BlendCase& c : kCases) {
        SCOPED_TRACE(c.what);
        device->clear(toColour4F(c.destination));
        Quad left(0, 0, 8, 16, toColour4B(c.source));
        device->draw(left.call(projection, 0, c.blend, c.mask));
        Quad right(8, 0, 16, 16, {7, 7, 7, 7});
        device->draw(right.call(projection, 0, kOpaque, ColorMask::all()));
        EXPECT_TRUE(near(pixel(3, 8), c.expected));
        EXPECT_TRUE(near(pixel(12, 8), {7, 7, 7, 7}, 0));
    }
}

TEST_F(Gles2Blend, PremultipliedTexelOverBackground) {
    // A half-transparent red texel (premultiplied 128, 0, 0, 128) over opaque blue.
    const TextureHandle t = texture(1, 1, {{128, 0, 0, 128}});
    device->clear(toColour4F({0, 0, 255, 255}));
    device->draw(Quad(0, 0, 16, 16).call(projection, t, kPaint));
    EXPECT_TRUE(near(pixel(8, 8), {128, 0, 127, 255}));
}

}  // namespace
}  // namespace engine::test
