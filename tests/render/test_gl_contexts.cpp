// The context providers: off-screen EGL, an SDL window on SDL's off-screen
// video driver, and the host's context; each drives the GL device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "egl_offscreen_context.h"
#include "gl_test_fixture.h"
#include "gles2_render_device.h"
#include "host_gl_context.h"
#include "sdl_window_context.h"

namespace engine::test {
namespace {

// Clears the frame through the device and reads its top-right pixel back.
Rgba clearFrameAndRead(GlContext& context, Gles2RenderDevice& device, const Rgba& colour) {
    device.setFrameFramebuffer(context.frameFramebuffer());
    device.beginFrame(context.frameWidth(), context.frameHeight());
    device.clear(toColour4F(colour));
    std::uint8_t p[4] = {0, 0, 0, 0};
    EXPECT_TRUE(device.readPixels(context.frameWidth() - 1, context.frameHeight() - 1, 1, 1, p));
    device.endFrame();
    context.present();
    return {p[0], p[1], p[2], p[3]};
}

TEST(EglOffscreenContext, MakesAnEs2ContextWithAFrameOfTheGivenSize) {
    auto context = EglOffscreenContext::create(40, 30);
    ASSERT_NE(context, nullptr) << "no EGL context: the GL tests need Mesa (llvmpipe)";
    EXPECT_EQ(context->frameWidth(), 40);
    EXPECT_EQ(context->frameHeight(), 30);
    EXPECT_FALSE(context->renderer().empty());
    // The surfaceless platform has no default framebuffer: the frame must be an object of ours.
    if (std::string(context->platform()) == "surfaceless") {
        EXPECT_NE(context->frameFramebuffer(), 0u);
    }
    auto device = Gles2RenderDevice::create();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(near(clearFrameAndRead(*context, *device, {1, 2, 3, 4}), {1, 2, 3, 4}, 0));
    std::uint8_t p[4];
    device->beginFrame(40, 30);
    EXPECT_FALSE(device->readPixels(40, 0, 1, 1, p));  // just outside the frame
}

TEST(EglOffscreenContext, ResizedFrameHasTheNewSize) {
    auto context = EglOffscreenContext::create(8, 8);
    ASSERT_NE(context, nullptr);
    auto device = Gles2RenderDevice::create();
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(context->resizeFrame(24, 12));
    EXPECT_EQ(context->frameWidth(), 24);
    EXPECT_EQ(context->frameHeight(), 12);
    EXPECT_TRUE(near(clearFrameAndRead(*context, *device, {9, 9, 9, 9}), {9, 9, 9, 9}, 0));
    EXPECT_FALSE(context->resizeFrame(0, 12));
    EXPECT_EQ(context->frameWidth(), 24);
}

TEST(EglOffscreenContext, TwoContextsLiveSideBySide) {
    auto first = EglOffscreenContext::create(4, 4);
    ASSERT_NE(first, nullptr);
    auto firstDevice = Gles2RenderDevice::create();
    ASSERT_NE(firstDevice, nullptr);
    {
        auto second = EglOffscreenContext::create(4, 4);
        ASSERT_NE(second, nullptr);
        auto secondDevice = Gles2RenderDevice::create();
        ASSERT_NE(secondDevice, nullptr);
        EXPECT_TRUE(near(clearFrameAndRead(*second, *secondDevice, {0, 0, 255, 255}), {0, 0, 255, 255}, 0));
        secondDevice.reset();
    }
    // The second one's end must not take the shared display down with it.
    ASSERT_TRUE(first->makeCurrent());
    EXPECT_TRUE(near(clearFrameAndRead(*first, *firstDevice, {255, 0, 0, 255}), {255, 0, 0, 255}, 0));
}

TEST(EglOffscreenContext, RefusesAnEmptyFrame) { EXPECT_EQ(EglOffscreenContext::create(0, 10), nullptr); }

TEST(HostGlContext, SeesWhetherAContextIsCurrent) {
    {
        auto context = EglOffscreenContext::create(4, 4);
        ASSERT_NE(context, nullptr);
        HostGlContext host(4, 4);
        EXPECT_TRUE(HostGlContext::contextIsCurrent());
        EXPECT_TRUE(host.makeCurrent());
        EXPECT_EQ(host.frameFramebuffer(), 0u);
        host.setFrameSize(6, 5);
        EXPECT_EQ(host.frameWidth(), 6);
        EXPECT_EQ(host.frameHeight(), 5);
    }
    // The context is gone, as in a JVM on a test machine: the game must fall back to the null device.
    EXPECT_FALSE(HostGlContext::contextIsCurrent());
    HostGlContext host(4, 4);
    EXPECT_FALSE(host.makeCurrent());
    EXPECT_EQ(Gles2RenderDevice::create(), nullptr);
}

std::unique_ptr<SdlWindowContext> createWindow() {
#if defined(__SANITIZE_ADDRESS__)
    // SDL unloads Mesa when its video ends, so tables Mesa made here lose their
    // last reference and the leak checker reports them; they are not ours.
    __lsan::ScopedDisabler mesaTablesAreNotOurs;
#endif
    return SdlWindowContext::create("render test", 32, 24, false);
}

TEST(SdlWindowContext, GivesAnEs2ContextOnTheOffscreenDriver) {
    // SDL's off-screen video driver needs no display; the player uses the same code with a real window.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "offscreen", 1), 0);
    auto window = createWindow();
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_EQ(window->frameWidth(), 32);
    EXPECT_EQ(window->frameHeight(), 24);
    EXPECT_EQ(window->frameFramebuffer(), 0u);
    auto device = Gles2RenderDevice::create();
    ASSERT_NE(device, nullptr);
    const Rgba seen = clearFrameAndRead(*window, *device, {40, 50, 60, 255});
    EXPECT_TRUE(near(seen, {40, 50, 60, seen[3]}, 0));  // the window may have no alpha channel
}

}  // namespace
}  // namespace engine::test
