// The GL surface is re-created (an Android pause, for one): the device's objects
// are gone with the old context and invalidateState() makes them again.
#include "gl_test_fixture.h"

namespace engine::test {
namespace {

TEST(Gles2ContextLoss, HandlesSurviveANewContext) {
    auto context = EglOffscreenContext::create(8, 8);
    ASSERT_NE(context, nullptr);
    auto device = Gles2RenderDevice::create();
    ASSERT_NE(device, nullptr);
    const std::uint8_t red[4] = {255, 0, 0, 255};
    const TextureHandle texture = device->createTexture(1, 1, PixelFormat::RGBA8888, red);
    const TextureHandle colour = device->createTexture(4, 4, PixelFormat::RGBA8888, nullptr);
    const RenderTargetHandle target = device->createRenderTarget(colour, 4, 4);
    ASSERT_NE(target, 0u);
    device->setRenderTarget(target);  // current when the context goes

    context.reset();
    context = EglOffscreenContext::create(8, 8);
    ASSERT_NE(context, nullptr);
    device->invalidateState();
    device->setFrameFramebuffer(context->frameFramebuffer());

    int w = 0, h = 0;
    ASSERT_TRUE(device->textureSize(texture, w, h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(device->stats().liveTextures, 2u);
    EXPECT_EQ(device->stats().liveRenderTargets, 1u);

    // The target is still current and draws into its own 4 x 4 pixels.
    device->clear(toColour4F({0, 0, 255, 255}));
    std::uint8_t p[4] = {};
    ASSERT_TRUE(device->readPixels(3, 3, 1, 1, p));
    EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, {0, 0, 255, 255}, 0));
    EXPECT_FALSE(device->readPixels(4, 4, 1, 1, p));

    // Contents are lost; uploaded again, the texture draws.
    const std::uint8_t green[4] = {0, 255, 0, 255};
    device->updateTexture(texture, 0, 0, 1, 1, green);
    device->beginFrame(8, 8);
    device->draw(Quad(0, 0, 8, 8).call(Mat4::orthographic(0, 8, 0, 8, -1, 1), texture, BlendFunc::opaque()));
    ASSERT_TRUE(device->readPixels(4, 4, 1, 1, p));
    EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, {0, 255, 0, 255}, 0));
    device->endFrame();
}

}  // namespace
}  // namespace engine::test
