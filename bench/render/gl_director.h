// The director drawing with the GL device into an off-screen 640 x 960 frame
// that shows the 320 x 480 design size, as the player does by default; the
// frame every render benchmark measures. device is null when no OpenGL ES 2
// context could be made (the benchmark then skips). Each frame is waited for
// (present), so llvmpipe's share is counted. Game thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "egl_offscreen_context.h"
#include "engine/director.h"
#include "engine/view.h"
#include "gles2_render_device.h"

namespace engine::bench {

constexpr int kFrameWidth = 640, kFrameHeight = 960;
constexpr float kFrameTime = 1.0f / 60;

// Makes the director draw with device into framebuffer: the 640 x 960 frame
// showing the 320 x 480 design size (exact fit), a fresh director otherwise.
inline void drawDesignFrame(Gles2RenderDevice& device, std::uint32_t framebuffer) {
    device.setFrameFramebuffer(framebuffer);
    Director& d = Director::shared();
    d.reset();
    View* view = View::create(Size(kFrameWidth, kFrameHeight));
    view->setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ExactFit);
    d.setView(view);
    d.setRenderDevice(&device);
}

struct GlDirector {
    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<Gles2RenderDevice> device;

    GlDirector() {
        context = EglOffscreenContext::create(kFrameWidth, kFrameHeight);
        if (!context) return;
        device = Gles2RenderDevice::create();
        if (!device) return;
        drawDesignFrame(*device, context->frameFramebuffer());
    }
    ~GlDirector() {
        Director::shared().reset();
        device.reset();
        context.reset();
    }
    GlDirector(const GlDirector&) = delete;
    GlDirector& operator=(const GlDirector&) = delete;

    void frame() {
        Director::shared().stepFrame(kFrameTime);
        context->present();
    }
};

}  // namespace engine::bench
