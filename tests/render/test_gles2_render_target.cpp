// Render targets: drawing into a texture, reading it back, showing it, and the
// two paint-and-erase chains of the game (the mud snapshot and the canvas).
#include "gl_test_fixture.h"

namespace engine::test {
namespace {

class Gles2RenderTarget : public GlDeviceTest {
protected:
    static constexpr int kSize = 8;

    void SetUp() override {
        GlDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        colour = device->createTexture(kSize, kSize, PixelFormat::RGBA8888, nullptr);
        ASSERT_NE(colour, 0u);
        device->setTextureFilter(colour, false);
        target = device->createRenderTarget(colour, kSize, kSize);
        ASSERT_NE(target, 0u);
        targetProjection = Mat4::orthographic(0, kSize, 0, kSize, -1, 1);
    }

    // Shows the target's texture over the whole frame with v flipped (its row 0 is its bottom).
    void showTarget(BlendFunc blend) {
        Quad q(0, 0, 16, 16);
        for (Vertex& v : q.vertices) v.v = 1 - v.v;
        device->draw(q.call(projection, colour, blend));
    }

    TextureHandle colour = 0;
    RenderTargetHandle target = 0;
    Mat4 targetProjection;
};

TEST_F(Gles2RenderTarget, DrawAndReadBack) {
    device->setRenderTarget(target);
    device->clear(toColour4F({0, 0, 0, 0}));
    device->draw(Quad(0, 0, 4, 8, {255, 0, 0, 255}).call(targetProjection));  // left half
    std::vector<std::uint8_t> rows(kSize * kSize * 4);
    ASSERT_TRUE(device->readPixels(0, 0, kSize, kSize, rows.data()));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t* p = &rows[(y * kSize + x) * 4];
            const Rgba expected = x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 0};
            EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, expected, 0)) << x << "," << y;
        }
    }
}

TEST_F(Gles2RenderTarget, ReadPixelsRowsAreBottomUp) {
    device->setRenderTarget(target);
    device->clear(toColour4F({0, 0, 0, 0}));
    device->draw(Quad(0, 0, 8, 1, {0, 255, 0, 255}).call(targetProjection));  // bottom row only
    std::vector<std::uint8_t> rows(kSize * kSize * 4);
    ASSERT_TRUE(device->readPixels(0, 0, kSize, kSize, rows.data()));
    EXPECT_EQ(rows[1], 255);                          // first row read is the bottom one
    EXPECT_EQ(rows[(kSize - 1) * kSize * 4 + 1], 0);  // last row read is the top one
}

TEST_F(Gles2RenderTarget, TargetsKeepTheirOwnPixelsAndSwitchesAreCounted) {
    device->setRenderTarget(target);
    device->clear(toColour4F({0, 0, 255, 255}));
    device->setRenderTarget(0);
    device->clear(toColour4F({255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(15, 15), {255, 0, 0, 255}, 0));  // the frame is 16 x 16, the target 8 x 8
    device->setRenderTarget(target);
    EXPECT_TRUE(near(pixel(7, 7), {0, 0, 255, 255}, 0));
    EXPECT_EQ(device->stats().targetSwitches, 3u);
    device->setRenderTarget(target);  // already current: no switch
    EXPECT_EQ(device->stats().targetSwitches, 3u);
}

TEST_F(Gles2RenderTarget, ShownTextureIsUprightWhenFlipped) {
    device->setRenderTarget(target);
    device->clear(toColour4F({0, 0, 0, 255}));
    device->draw(Quad(0, 4, 8, 8, {255, 255, 255, 255}).call(targetProjection));  // top half white
    device->setRenderTarget(0);
    device->clear(toColour4F({0, 0, 0, 0}));
    showTarget(BlendFunc::opaque());
    EXPECT_TRUE(near(pixel(8, 12), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(near(pixel(8, 3), {0, 0, 0, 255}, 0));
}

TEST_F(Gles2RenderTarget, MudSnapshotErasedThroughTheAlphaOnlyMask) {
    // The opaque snapshot, one eraser stamp of alpha 191 with only alpha writable...
    device->setRenderTarget(target);
    device->clear(toColour4F({200, 100, 50, 255}));
    device->draw(Quad(0, 0, 4, 8, {30, 60, 90, 191}).call(targetProjection, 0, {blend::kZero, blend::kOneMinusSrcAlpha},
                                                          ColorMask::alphaOnly()));
    EXPECT_TRUE(near(pixel(1, 4), {200, 100, 50, 64}));
    EXPECT_TRUE(near(pixel(6, 4), {200, 100, 50, 255}, 0));
    // ...then the snapshot drawn with (source alpha, one minus source alpha) over the clean leg (blue).
    device->setRenderTarget(0);
    device->clear(toColour4F({0, 0, 255, 255}));
    showTarget(BlendFunc::straightAlpha());
    EXPECT_TRUE(near(pixel(3, 8), {50, 25, 204, 207}));   // the hole shows the leg through
    EXPECT_TRUE(near(pixel(12, 8), {200, 100, 50, 255})); // unerased mud covers it
}

TEST_F(Gles2RenderTarget, CanvasPaintedErasedAndShown) {
    // A transparent canvas, a half-transparent red stamp, an eraser stamp of alpha 64 over its left half...
    device->setRenderTarget(target);
    device->clear(toColour4F({0, 0, 0, 0}));
    device->draw(Quad(0, 0, 8, 8, {128, 0, 0, 128}).call(targetProjection, 0, BlendFunc::premultiplied()));
    device->draw(Quad(0, 0, 4, 8, {255, 255, 255, 64}).call(targetProjection, 0, {blend::kZero, blend::kOneMinusSrcAlpha}));
    EXPECT_TRUE(near(pixel(1, 1), {96, 0, 0, 96}));
    EXPECT_TRUE(near(pixel(6, 1), {128, 0, 0, 128}, 0));
    // ...shown with the premultiplied blend over a green background.
    device->setRenderTarget(0);
    device->clear(toColour4F({0, 200, 0, 255}));
    showTarget(BlendFunc::premultiplied());
    EXPECT_TRUE(near(pixel(3, 8), {96, 125, 0, 255}));
    EXPECT_TRUE(near(pixel(12, 8), {128, 100, 0, 255}));
}

TEST_F(Gles2RenderTarget, RgbTargetReadsOpaque) {
    const TextureHandle rgb = device->createTexture(4, 4, PixelFormat::RGB888, nullptr);
    const RenderTargetHandle t = device->createRenderTarget(rgb, 4, 4);
    ASSERT_NE(t, 0u);
    device->setRenderTarget(t);
    device->clear(toColour4F({10, 20, 30, 40}));
    EXPECT_TRUE(near(pixel(2, 2), {10, 20, 30, 255}, 0));
}

TEST_F(Gles2RenderTarget, BadRequestsFailWithoutHarm) {
    EXPECT_EQ(device->createRenderTarget(12345, 4, 4), 0u);     // no such texture
    EXPECT_EQ(device->createRenderTarget(colour, 16, 16), 0u);  // larger than its texture
    device->setRenderTarget(target);
    std::uint8_t p[4];
    EXPECT_FALSE(device->readPixels(0, 0, kSize + 1, 1, p));  // outside the target
    EXPECT_FALSE(device->readPixels(-1, 0, 1, 1, p));
    device->setRenderTarget(999);  // unknown: stays on the target
    device->clear(toColour4F({1, 2, 3, 4}));
    EXPECT_TRUE(near(pixel(0, 0), {1, 2, 3, 4}, 0));
    EXPECT_EQ(device->stats().liveRenderTargets, 1u);
}

TEST_F(Gles2RenderTarget, DestroyingTheCurrentTargetReturnsToTheFrame) {
    device->setRenderTarget(target);
    device->destroyRenderTarget(target);
    EXPECT_EQ(device->stats().liveRenderTargets, 0u);
    device->clear(toColour4F({9, 8, 7, 6}));
    EXPECT_TRUE(near(pixel(15, 15), {9, 8, 7, 6}, 0));  // only the 16 x 16 frame has this pixel
}

}  // namespace
}  // namespace engine::test
