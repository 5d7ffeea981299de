// The renderer front end: batching rules, world-space vertices, projection,
// render-target and colour-mask state, and the null device's bookkeeping.
#include <gtest/gtest.h>

#include "engine/color_layer.h"
#include "null_render_device.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine_fixture.h"
#include "picture_files.h"

namespace {

using engine::BlendFunc;
using engine::Mat4;
using engine::NullRenderDevice;
using engine::Renderer;
using engine::Vertex;

// Feeds quads to the renderer and checks what arrives at the null device: how many draw calls,
// with which state, and where the first vertex lies. The renderer holds quads back to join them
// into batches, so a test ends the frame or flushes before it reads the records. The plain tests
// use a bare renderer with made-up texture handles; the scene tests go through the director and
// real sprites. The quad here is 10 by 10 with its first corner at the origin, so after a
// translation the first vertex equals the offset.
const Vertex kQuad[4] = {{0, 0, 0, 0, 1, {}}, {10, 0, 0, 1, 1, {}}, {0, 10, 0, 0, 0, {}}, {10, 10, 0, 1, 0, {}}};

class RendererTest : public ::testing::Test {
protected:
    // Declared before the renderer, which takes its address when built; members are destroyed in
    // reverse, so the device also outlives the renderer.
    NullRenderDevice device_;
    Renderer renderer_{&device_};
    void begin() { renderer_.beginFrame(320, 480, Mat4::identity()); }
};

struct BatchCase {
    const char* what;
    std::vector<engine::TextureHandle> textures;
    // Read at the same index as textures, so both lists need the same length.
    std::vector<bool> additive;  // blend per quad
    std::size_t expectedCalls;
};

class RendererBatching : public RendererTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(RendererBatching, SplitsOnlyWhenTextureOrBlendChanges) {
    // Only neighbours can share a call. Textures 1, 1, 2, 2, 2 form two runs and so two calls,
    // while 1, 2, 1, 2 needs four although only two textures occur; quads are not reordered to
    // save calls.
    const BatchCase& c = GetParam();
    begin();
    for (std::size_t i = 0; i < c.textures.size(); ++i) {
        renderer_.drawQuad(Mat4::identity(), c.textures[i],
                           c.additive[i] ? BlendFunc::additive() : BlendFunc::premultiplied(), kQuad);
    }
    renderer_.endFrame();
    EXPECT_EQ(device_.stats().drawCalls, c.expectedCalls) << c.what;
    // Batching may lower the number of calls but must not lose quads: the five quads of the runs
    // case still give 20 vertices in two calls.
    EXPECT_EQ(device_.stats().vertices, 4 * c.textures.size()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererBatching,
    ::testing::Values(BatchCase{"one texture", {1, 1, 1, 1}, {false, false, false, false}, 1},
                      BatchCase{"alternating textures", {1, 2, 1, 2}, {false, false, false, false}, 4},
                      BatchCase{"runs of textures", {1, 1, 2, 2, 2}, {false, false, false, false, false}, 2},
                      BatchCase{"blend change", {1, 1, 1}, {false, true, false}, 3},
                      BatchCase{"nothing", {}, {}, 0}));

TEST_F(RendererTest, QuadsAreTransformedToWorldSpaceWithTriangleIndices) {
    begin();
    renderer_.drawQuad(Mat4::translation(100, 50, 0), 3, BlendFunc::premultiplied(), kQuad);
    renderer_.endFrame();
    ASSERT_EQ(device_.drawsThisFrame().size(), 1u);
    const auto& d = device_.drawsThisFrame()[0];
    EXPECT_EQ(d.texture, 3u);
    // Four corners are drawn as two triangles, which takes six indices.
    EXPECT_EQ(d.indexCount, 6u);
    // The corner at (0, 0) has already moved by (100, 50) when the device sees it, so the
    // transform is applied on the renderer's side.
    EXPECT_FLOAT_EQ(d.firstVertex.x, 100);
    EXPECT_FLOAT_EQ(d.firstVertex.y, 50);
}

TEST_F(RendererTest, ColourMaskProjectionAndTargetChangesFlush) {
    const auto colour = device_.createTexture(8, 8, engine::PixelFormat::RGBA8888, nullptr);
    const auto target = device_.createRenderTarget(colour, 8, 8);
    begin();
    renderer_.drawQuad(Mat4::identity(), 1, BlendFunc::premultiplied(), kQuad);
    // The quads in this test share one texture and blend, so only the state changes can split
    // them. A change must send out what is queued first, or the quad before it would be drawn with
    // the new mask.
    renderer_.setColorMask(engine::ColorMask::alphaOnly());
    renderer_.drawQuad(Mat4::identity(), 1, BlendFunc::premultiplied(), kQuad);
    renderer_.setColorMask(engine::ColorMask::all());
    renderer_.pushRenderTarget(target);
    renderer_.pushProjection(Mat4::orthographic(0, 8, 0, 8, -1, 1));
    renderer_.drawQuad(Mat4::identity(), 1, BlendFunc::premultiplied(), kQuad);
    // Undone in the reverse order of the pushes, back to the window before the last quad.
    renderer_.popProjection();
    renderer_.popRenderTarget();
    renderer_.drawQuad(Mat4::identity(), 1, BlendFunc::premultiplied(), kQuad);
    renderer_.endFrame();

    const auto& draws = device_.drawsThisFrame();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].mask, engine::ColorMask::all());
    EXPECT_EQ(draws[1].mask, engine::ColorMask::alphaOnly());
    EXPECT_EQ(draws[2].target, target);
    EXPECT_EQ(draws[3].target, 0u);
    // The push switches to the texture and the pop switches back to 0; the mask and projection
    // changes add none.
    EXPECT_EQ(device_.stats().targetSwitches, 2u);
    EXPECT_EQ(renderer_.renderTarget(), 0u);
}

TEST_F(RendererTest, DrawsOutsideAFrameStillReachTheDevice) {
    // Render textures are drawn into from touch handlers, between frames.
    renderer_.drawQuad(Mat4::identity(), 1, BlendFunc::premultiplied(), kQuad);
    // There is no endFrame here to send the queued quad out, so the flush has to do it.
    renderer_.flush();
    EXPECT_EQ(device_.stats().totalDrawCalls, 1u);
    EXPECT_FALSE(renderer_.inFrame());
}

TEST_F(RendererTest, NullDeviceKeepsTextureAndTargetBooks) {
    const auto t = device_.createTexture(30, 20, engine::PixelFormat::RGB888, nullptr);
    ASSERT_NE(device_.texture(t), nullptr);
    EXPECT_EQ(device_.texture(t)->width, 30);
    EXPECT_EQ(device_.texture(t)->format, engine::PixelFormat::RGB888);
    // A zero width is refused with handle 0, which is no texture.
    EXPECT_EQ(device_.createTexture(0, 5, engine::PixelFormat::RGBA8888, nullptr), 0u);
    EXPECT_EQ(device_.createRenderTarget(999, 4, 4), 0u);  // no such texture
    const auto rt = device_.createRenderTarget(t, 30, 20);
    EXPECT_EQ(device_.stats().liveRenderTargets, 1u);
    // Filled with a value other than 0, so that finding 2400 zeros (30 x 20 x 4) proves readPixels
    // wrote the whole buffer.
    std::vector<std::uint8_t> pixels(30 * 20 * 4, 0xAB);
    device_.setRenderTarget(rt);
    EXPECT_TRUE(device_.readPixels(0, 0, 30, 20, pixels.data()));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<long>(pixels.size()));
    // The target goes before the texture it draws into. It is also the current one at this point,
    // so destroying it has to set the current target back to 0.
    device_.destroyRenderTarget(rt);
    device_.destroyTexture(t);
    EXPECT_EQ(device_.currentTarget(), 0u);
    EXPECT_EQ(device_.stats().liveTextures, 0u);
    EXPECT_EQ(device_.stats().liveRenderTargets, 0u);
}

class RendererSceneTest : public testing_support::EngineTest {
protected:
    testing_support::PictureFiles pictures_;
};

TEST_F(RendererSceneTest, ManySpritesOfOneTextureMakeOneDrawCall) {
    pictures_.add("germ.png", 8, 8);
    pictures_.add("leaf.png", 8, 8);
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 200; ++i) {
        auto* s = engine::Sprite::create("germ.png");
        // Lays out 20 columns and 10 rows, 16 apart: sprite 45 lands at (5 * 16, 2 * 16) = (80,
        // 32). Different positions must not split the batch, since vertices arrive already
        // transformed.
        s->setPosition(static_cast<float>(i % 20) * 16, static_cast<float>(i / 20) * 16);
        scene->addChild(s);
    }
    director().runWithScene(scene);
    step();
    EXPECT_EQ(director().nullDevice().stats().drawCalls, 1u);
    // 200 sprites with four vertices each.
    EXPECT_EQ(director().nullDevice().stats().vertices, 800u);

    // Another small picture shares the germ's atlas page and joins the batch;
    // the untextured colour layer does not.
    scene->addChild(engine::Sprite::create("leaf.png"));
    scene->addChild(engine::ColorLayer::create({0, 0, 0, 128}));
    step();
    EXPECT_EQ(director().nullDevice().stats().drawCalls, 2u);
    EXPECT_EQ(director().nullDevice().clearsThisFrame(), 1u);
}

TEST_F(RendererSceneTest, ColourLayerFillsTheWindowByDefault) {
    engine::ColorLayer* layer = engine::ColorLayer::create({255, 0, 0, 128});
    EXPECT_EQ(layer->contentSize(), director().winSize());
    EXPECT_EQ(engine::ColorLayer::create({0, 0, 0, 255}, 50, 60)->contentSize(), engine::Size(50, 60));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    director().runWithScene(scene);
    step();
    ASSERT_EQ(director().nullDevice().drawsThisFrame().size(), 1u);
    const auto& d = director().nullDevice().drawsThisFrame()[0];
    EXPECT_EQ(d.texture, 0u);  // untextured: white
    // The colour arrives multiplied by its alpha: red 255 * 128 / 255 = 128, with the alpha itself
    // unchanged.
    EXPECT_EQ(d.firstVertex.color, (engine::Color4B{128, 0, 0, 128}));
}

}  // namespace
