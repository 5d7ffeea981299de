// A WebGL 1 context on a canvas of the page: OpenGL ES 2 as the browser gives
// it. The frame is the canvas's drawing buffer (framebuffer 0), of the size
// asked for at creation; the page scales the canvas on screen, so the frame
// keeps its size whatever the window does. The browser shows what was drawn
// when the frame's callback returns, so present() has nothing to do.
//
// A browser may take the context away (too many pages with WebGL, a GPU reset)
// and give it back later. While it is lost, lost() is true and nothing should
// be drawn; the listener given to create() hears when it is back, with every
// GL object gone, exactly like a re-created surface on a phone.
//
// Game thread only (the page's main thread).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/gl_context.h"

namespace engine {

class Html5GlContext final : public GlContext {
public:
    // canvasSelector: a CSS selector such as "#canvas". Null when the browser
    // gives no WebGL 1 context (the reason is logged).
    static std::unique_ptr<Html5GlContext> create(const std::string& canvasSelector, int width, int height,
                                                  std::function<void()> onRestored);
    ~Html5GlContext() override;
    Html5GlContext(const Html5GlContext&) = delete;
    Html5GlContext& operator=(const Html5GlContext&) = delete;

    const char* name() const override { return "html5-webgl"; }
    bool makeCurrent() override;
    void present() override {}
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    std::uint32_t frameFramebuffer() const override { return 0; }

    bool lost() const { return lost_; }

private:
    Html5GlContext() = default;
    static int onLost(int eventType, const void* reserved, void* self);  // EM_BOOL
    static int onRestored(int eventType, const void* reserved, void* self);

    std::string selector_;
    int width_ = 0;
    int height_ = 0;
    int handle_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    bool lost_ = false;
    std::function<void()> restored_;
};

}  // namespace engine
