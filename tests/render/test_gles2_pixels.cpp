// What the GL device puts into the frame: clear, textures the right way up,
// vertex colours, coverage and filtering.
#include "gl_test_fixture.h"

namespace engine::test {
namespace {

using Gles2Pixels = GlDeviceTest;

// Channels of 0 or 255 survive the conversion to float and back exactly, so checks against these
// colours can use a tolerance of 0.
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

TEST_F(Gles2Pixels, ClearWritesTheColourExactly) {
    device->clear(toColour4F({10, 20, 30, 40}));
    EXPECT_TRUE(near(pixel(0, 0), {10, 20, 30, 40}, 0));
    // The opposite corner shows that the clear reaches the whole frame.
    EXPECT_TRUE(near(pixel(15, 15), {10, 20, 30, 40}, 0));
}

TEST_F(Gles2Pixels, ClearIgnoresTheDrawMask) {
    device->clear(toColour4F({0, 0, 0, 255}));
    // A draw with only alpha writable leaves the mask set in GL; clear must still write colour.
    Quad q(0, 0, 16, 16, {9, 9, 9, 9});
    // This changes the pixel's alpha to 9 and leaves its colour black. If the next clear obeyed
    // the same mask, the pixel would read 0, 0, 0, 80.
    device->draw(q.call(projection, 0, BlendFunc::opaque(), ColorMask::alphaOnly()));
    device->clear(toColour4F({50, 60, 70, 80}));
    EXPECT_TRUE(near(pixel(8, 8), {50, 60, 70, 80}, 0));
}

TEST_F(Gles2Pixels, TextureTopRowIsShownAtTheTop) {
    // Texels top row first: red green / blue white.
    const TextureHandle t = texture(2, 2, {kRed, kGreen, kBlue, kWhite});
    device->clear(toColour4F({0, 0, 0, 0}));
    device->draw(Quad(0, 0, 16, 16).call(projection, t));
    // Pixel y counts upwards, so y = 13 is near the top. Each texel covers 8 x 8 pixels, and the
    // four reads take one pixel from each block.
    EXPECT_TRUE(near(pixel(2, 13), kRed, 0));
    EXPECT_TRUE(near(pixel(13, 13), kGreen, 0));
    EXPECT_TRUE(near(pixel(2, 2), kBlue, 0));
    EXPECT_TRUE(near(pixel(13, 2), kWhite, 0));
}

TEST_F(Gles2Pixels, QuadCoversExactlyItsPixels) {
    device->clear(toColour4F({0, 0, 0, 255}));
    device->draw(Quad(4, 4, 8, 8, {0, 255, 0, 255}).call(projection));
    struct Probe {
        int x, y;
        bool inside;
    };
    // A pixel is covered when its centre lies inside the quad. Between 4 and 8 those are the
    // centres 4.5 to 7.5, so pixels 4 and 7 are in while 3 and 8 are out. The probes sit on both
    // sides of each edge.
    const Probe probes[] = {{4, 4, true}, {7, 7, true}, {4, 7, true}, {3, 4, false},
                            {8, 4, false}, {4, 8, false}, {4, 3, false}, {0, 0, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(::testing::Message() << "pixel " << p.x << "," << p.y);
        EXPECT_TRUE(near(pixel(p.x, p.y), p.inside ? kGreen : Rgba{0, 0, 0, 255}, 0));
    }
}

TEST_F(Gles2Pixels, VertexColourTimesTexel) {
    struct Case {
        const char* what;
        Rgba vertex;
        bool textured;
        Rgba expected;
    };
    // Each channel is vertex times texel over 255. In the last case, 128 * 128 / 255 gives 64 and
    // 128 * 64 / 255 gives 32. The opaque blend writes that product unchanged.
    const Case cases[] = {
        {"untextured draws the vertex colour", {255, 128, 0, 255}, false, {255, 128, 0, 255}},
        {"white vertex shows the texel", {255, 255, 255, 255}, true, {128, 255, 64, 255}},
        {"both multiply", {255, 128, 0, 255}, true, {128, 128, 0, 255}},
        {"premultiplied half opacity halves all four", {128, 128, 128, 128}, true, {64, 128, 32, 128}},
    };
    const TextureHandle t = texture(1, 1, {{128, 255, 64, 255}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->clear(toColour4F({0, 0, 0, 0}));
        device->draw(Quad(0, 0, 16, 16, toColour4B(c.vertex)).call(projection, c.textured ? t : 0,
                                                                    BlendFunc::opaque()));
        EXPECT_TRUE(near(pixel(8, 8), c.expected));
    }
}

TEST_F(Gles2Pixels, VertexColoursBlendAcrossTheQuad) {
    Quad q(0, 0, 16, 16);
    // Vertices 0 and 2 are the left corners, 1 and 3 the right ones.
    q.vertices[0].color = q.vertices[2].color = {0, 0, 0, 255};        // left edge black
    q.vertices[1].color = q.vertices[3].color = {255, 255, 255, 255};  // right edge white
    device->clear(toColour4F({0, 0, 0, 0}));
    device->draw(q.call(projection, 0, BlendFunc::opaque()));
    int previous = -1;
    for (int x = 0; x < 16; ++x) {
        const Rgba p = pixel(x, 8);
        // The colour is interpolated at the pixel's centre, and the last 0.5 rounds to the nearest
        // integer. Pixel 0 gives 0.5 / 16 * 255 = 7.97, so 8; pixel 15 gives 247.
        const int expected = static_cast<int>((x + 0.5) / 16 * 255 + 0.5);
        EXPECT_TRUE(near(p, {expected, expected, expected, 255}, 2)) << "x = " << x;
        // Each pixel must be brighter than the one to its left; starting from -1 lets the first
        // pixel pass at any level.
        EXPECT_GT(p[0], previous);
        previous = p[0];
    }
}

TEST_F(Gles2Pixels, FilterNearestOrLinear) {
    struct Case {
        bool linear;
        int at7, at8;  // red at pixels 7 and 8 of a black-to-white texture stretched over 16
    };
    // Pixel 7 has its centre at 7.5 / 16 * 2 = 0.9375 texels and pixel 8 at 1.0625, on either side
    // of the border at 1, hence 0 and 255 for nearest. Linear weighs by distance from the first
    // texel's centre at 0.5: 0.4375 * 255 = 112 and 0.5625 * 255 = 143.
    const Case cases[] = {{false, 0, 255}, {true, 112, 143}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linear ? "linear" : "nearest");
        const TextureHandle t = texture(2, 1, {{0, 0, 0, 255}, kWhite}, c.linear);
        // No clear is needed, since the opaque quad replaces every pixel of the frame.
        device->draw(Quad(0, 0, 16, 16).call(projection, t, BlendFunc::opaque()));
        EXPECT_TRUE(near(pixel(7, 8), {c.at7, c.at7, c.at7, 255}, 2));
        EXPECT_TRUE(near(pixel(8, 8), {c.at8, c.at8, c.at8, 255}, 2));
        device->destroyTexture(t);
    }
}

TEST_F(Gles2Pixels, RgbTextureIsOpaque) {
    // The source data has four bytes per texel even for an RGB texture.
    const std::uint8_t rgba[4] = {10, 200, 30, 0};  // alpha is dropped by an RGB texture
    const TextureHandle t = device->createTexture(1, 1, PixelFormat::RGB888, rgba);
    ASSERT_NE(t, 0u);
    // Clearing to alpha 0 means the 255 read below can only come from the draw.
    device->clear(toColour4F({0, 0, 0, 0}));
    device->draw(Quad(0, 0, 16, 16).call(projection, t, BlendFunc::opaque()));
    EXPECT_TRUE(near(pixel(3, 3), {10, 200, 30, 255}, 0));
}

TEST_F(Gles2Pixels, UpdateTextureReplacesARegion) {
    const TextureHandle t = texture(2, 2, {kRed, kRed, kRed, kRed});
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    device->updateTexture(t, 1, 1, 1, 1, blue);  // row 1 from the top: the bottom-right texel
    device->draw(Quad(0, 0, 16, 16).call(projection, t, BlendFunc::opaque()));
    EXPECT_TRUE(near(pixel(13, 2), kBlue, 0));
    // The texels left of and above the updated one must keep their red, which shows that the
    // upload touched one texel only.
    EXPECT_TRUE(near(pixel(2, 2), kRed, 0));
    EXPECT_TRUE(near(pixel(13, 13), kRed, 0));
}

TEST_F(Gles2Pixels, DrawsBeforeAnUpdateKeepTheOldTexels) {
    const TextureHandle t = texture(1, 1, {kRed});
    device->draw(Quad(0, 0, 8, 16).call(projection, t, BlendFunc::opaque()));
    const std::uint8_t green[4] = {0, 255, 0, 255};
    // The first quad may still be waiting in the batch here. It has to reach GL before the upload,
    // or it would sample the new texel and turn green. Both pixels are read only after the second
    // draw, so no read forces the first quad out early.
    device->updateTexture(t, 0, 0, 1, 1, green);
    device->draw(Quad(8, 0, 16, 16).call(projection, t, BlendFunc::opaque()));
    EXPECT_TRUE(near(pixel(3, 8), kRed, 0));
    EXPECT_TRUE(near(pixel(12, 8), kGreen, 0));
}

TEST_F(Gles2Pixels, UnknownTextureDrawsUntexturedAndTheFrameGoesOn) {
    const TextureHandle t = texture(1, 1, {kRed});
    device->destroyTexture(t);
    // Blue shows that the vertex colour is used alone; multiplied by the old red texel it would
    // come out black.
    device->draw(Quad(0, 0, 16, 16, {0, 0, 255, 255}).call(projection, t, BlendFunc::opaque()));
    EXPECT_TRUE(near(pixel(8, 8), kBlue, 0));
}

TEST_F(Gles2Pixels, PerspectiveProjectionShrinksFarGeometry) {
    // A 16-unit quad 16 units in front of the eye, seen with a 90 degree field, covers half the frame.
    const Mat4 view = Mat4::lookAt(8, 8, 8, 8, 8, 0, 0, 1, 0);
    // The view applies first, then the perspective, so the product must keep this order.
    const Mat4 perspective = Mat4::perspective(90, 1, 0.1f, 100) * view;
    device->clear(toColour4F({0, 0, 0, 255}));
    Quad q(0, 0, 16, 16, {255, 255, 255, 255});
    // The eye is at z = 8, so z = -8 puts the quad 16 units away. At 90 degrees the view there
    // reaches 16 units to each side of the centre, and the quad reaches 8, which is half. It
    // therefore covers pixels 4 to 11 of 16.
    for (Vertex& v : q.vertices) v.z = -8;
    device->draw(q.call(perspective, 0, BlendFunc::opaque()));
    EXPECT_TRUE(near(pixel(8, 8), kWhite, 0));
    EXPECT_TRUE(near(pixel(4, 4), kWhite, 0));
    EXPECT_TRUE(near(pixel(11, 11), kWhite, 0));
    EXPECT_TRUE(near(pixel(2, 8), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(near(pixel(13, 8), {0, 0, 0, 255}, 0));
}

}  // namespace
}  // namespace engine::test
