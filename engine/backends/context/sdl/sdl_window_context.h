// An SDL2 window whose OpenGL ES 2 context draws the frame (framebuffer 0).
//
// SDL's video subsystem is started by create() and stopped by the destructor
// (SDL counts these, so other SDL users are not disturbed). Under X11 an ES
// context needs EGL, so the X11-force-EGL hint is set unless the caller set it.
// SDL's "offscreen" video driver (SDL_VIDEODRIVER=offscreen) gives a window-less
// ES context without a display.
//
// Game thread only: the thread that created it. Depends on SDL2.
#pragma once

#include <memory>

#include "engine/gl_context.h"

struct SDL_Window;

namespace engine {

class SdlWindowContext final : public GlContext {
public:
    // A window of width x height screen points with an ES 2 context, made
    // current. Null when SDL cannot make one (SDL's message is logged).
    static std::unique_ptr<SdlWindowContext> create(const char* title, int width, int height,
                                                    bool resizable = true);
    ~SdlWindowContext() override;

    const char* name() const override { return "sdl-window"; }
    bool makeCurrent() override;
    void present() override;
    // The drawable size in device pixels (may differ from the window's points
    // on high-density screens), read from the GL surface when it is an EGL
    // one: what the window really is, even while SDL believes a full-screen
    // switch that the window system never made.
    int frameWidth() const override;
    int frameHeight() const override;
    void drawableSize(int& width, int& height) const;
    std::uint32_t frameFramebuffer() const override { return 0; }

    // Waits for the display's refresh on present. False when not supported.
    bool setVSync(bool on);
    SDL_Window* window() const { return window_; }

private:
    SdlWindowContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
};

}  // namespace engine
