// Batching in the GL device: how many GL draws a run of quads costs, counted
// by the device's stats, and that merged quads still land where they should.
#include "gl_test_fixture.h"

namespace engine::test {
namespace {

using Gles2DrawCalls = GlDeviceTest;

TEST_F(Gles2DrawCalls, ManyQuadsOfOneTextureAreOneDraw) {
    const TextureHandle t = texture(1, 1, {{255, 255, 255, 255}});
    constexpr int kQuads = 256;  // one per pixel of the 16 x 16 frame
    device->beginFrame(kFrameWidth, kFrameHeight);
    device->clear(toColour4F({0, 0, 0, 0}));
    for (int i = 0; i < kQuads; ++i) {
        // Quads fill the frame row by row from the bottom: number 130 goes to column 130 % 16 = 2,
        // row 130 / 16 = 8.
        const float x = static_cast<float>(i % 16), y = static_cast<float>(i / 16);
        // The grey level equals the quad's number, and 0 to 255 just fits a byte, so a quad on the
        // wrong pixel shows up as a wrong level.
        const auto level = static_cast<std::uint8_t>(i);
        device->draw(Quad(x, y, x + 1, y + 1, {level, level, level, 255}).call(projection, t));
    }
    // Ending the frame submits what is still batched, so the counts must be read after it.
    device->endFrame();
    EXPECT_EQ(device->stats().drawCalls, 1u);
    EXPECT_EQ(device->stats().vertices, static_cast<std::size_t>(kQuads * 4));
    // Index rebasing put every quad on its own pixel.
    for (int i : {0, 17, 130, 255}) {
        EXPECT_TRUE(near(pixel(i % 16, i / 16), {i, i, i, 255}, 0)) << "quad " << i;
    }
}

TEST_F(Gles2DrawCalls, StateChangesSplitTheBatch) {
    const TextureHandle a = texture(1, 1, {{255, 0, 0, 255}});
    const TextureHandle b = texture(1, 1, {{0, 255, 0, 255}});
    // Spans 32 units instead of the frame's 16. It only has to differ from the fixture's
    // projection, as no pixels are read here.
    const Mat4 other = Mat4::orthographic(0, 32, 0, 32, -1, 1);
    struct Step {
        TextureHandle texture;
        BlendFunc blend;
        ColorMask mask;
        bool otherProjection;
    };
    const BlendFunc p = BlendFunc::premultiplied(), s = BlendFunc::straightAlpha();
    const ColorMask all = ColorMask::all(), alpha = ColorMask::alphaOnly();
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::size_t drawCalls;
    };
    // The expected count is the number of runs of equal state: one, plus one for each step that
    // differs from the step before. Textures a, b, a, b therefore cost 4 draws, since quads are
    // not reordered to bring equal textures together; overlapping blended quads depend on their
    // order.
    const Case cases[] = {
        {"same state throughout", {{a, p, all, false}, {a, p, all, false}, {a, p, all, false}}, 1},
        {"texture alternates", {{a, p, all, false}, {b, p, all, false}, {a, p, all, false}, {b, p, all, false}}, 4},
        {"texture changes once", {{a, p, all, false}, {a, p, all, false}, {b, p, all, false}, {b, p, all, false}}, 2},
        {"untextured differs from textured", {{0, p, all, false}, {a, p, all, false}, {0, p, all, false}}, 3},
        {"blend function changes", {{a, p, all, false}, {a, s, all, false}, {a, s, all, false}}, 2},
        {"colour mask changes", {{a, p, all, false}, {a, p, alpha, false}, {a, p, all, false}}, 3},
        {"projection changes", {{a, p, all, false}, {a, p, all, true}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting a frame sets the per-frame counts back to zero, so each case can compare its
        // own count directly.
        device->beginFrame(kFrameWidth, kFrameHeight);
        for (const Step& st : c.steps) {
            device->draw(Quad(0, 0, 4, 4).call(st.otherProjection ? other : projection, st.texture, st.blend, st.mask));
        }
        device->endFrame();
        EXPECT_EQ(device->stats().drawCalls, c.drawCalls);
    }
}

TEST_F(Gles2DrawCalls, TargetSwitchClearAndReadFlushPendingQuads) {
    const TextureHandle colour = device->createTexture(4, 4, PixelFormat::RGBA8888, nullptr);
    const RenderTargetHandle target = device->createRenderTarget(colour, 4, 4);
    ASSERT_NE(target, 0u);
    device->beginFrame(kFrameWidth, kFrameHeight);
    device->draw(Quad(0, 0, 4, 4, {255, 0, 0, 255}).call(projection));
    device->setRenderTarget(target);  // the red quad belongs to the frame, drawn before the switch
    device->clear(toColour4F({0, 0, 0, 0}));
    // Together with the read of the frame below, this pins down when the red quad is drawn.
    // Submitted after the clear, it would colour this pixel; submitted after the switch but before
    // the clear, it would be wiped and missing from the frame.
    EXPECT_TRUE(near(pixel(1, 1), {0, 0, 0, 0}, 0));
    device->setRenderTarget(0);
    EXPECT_TRUE(near(pixel(1, 1), {255, 0, 0, 255}, 0));
    // Clears and reads are not counted as draws, so the single quad gives 1.
    EXPECT_EQ(device->stats().drawCalls, 1u);
    // One switch to the target and one back to the frame.
    EXPECT_EQ(device->stats().targetSwitches, 2u);
}

TEST_F(Gles2DrawCalls, StatsRestartEachFrameAndTotalsGrow) {
    for (int frame = 1; frame <= 3; ++frame) {
        device->beginFrame(kFrameWidth, kFrameHeight);
        // Checked before anything is drawn, so the zero comes from beginFrame and not from the
        // draw that follows.
        EXPECT_EQ(device->stats().drawCalls, 0u);
        EXPECT_EQ(device->stats().vertices, 0u);
        device->draw(Quad(0, 0, 4, 4).call(projection));
        device->endFrame();
        EXPECT_EQ(device->stats().drawCalls, 1u);
        // With one draw per frame the running total is 1, 2, 3, while the per-frame count above
        // stays at 1.
        EXPECT_EQ(device->stats().totalDrawCalls, static_cast<std::size_t>(frame));
    }
    EXPECT_EQ(device->stats().frames, 3u);
}

TEST_F(Gles2DrawCalls, LiveTexturesAreCounted) {
    const TextureHandle a = texture(1, 1, {{1, 2, 3, 4}});
    // Same size and texels as the first, yet it gets its own handle and its own place in the
    // count.
    const TextureHandle b = texture(1, 1, {{1, 2, 3, 4}});
    EXPECT_EQ(device->stats().liveTextures, 2u);  // the white texture of untextured draws is not one
    EXPECT_NE(a, b);
    device->destroyTexture(a);
    device->destroyTexture(a);  // twice is harmless
    // The second destroy must not lower the count again: 2 textures less 1 leaves 1.
    EXPECT_EQ(device->stats().liveTextures, 1u);
    const TextureHandle c = texture(1, 1, {{1, 2, 3, 4}});
    EXPECT_NE(c, a);  // handles are not reused, so a stale one stays stale
}

}  // namespace
}  // namespace engine::test
