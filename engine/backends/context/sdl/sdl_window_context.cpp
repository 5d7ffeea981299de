// SDL2 window with an OpenGL ES 2 context.
#include "sdl_window_context.h"

#include <EGL/egl.h>
#include <SDL.h>

#include "engine/log.h"

namespace engine {

// Opens a window through SDL and ties an OpenGL ES 2 context to it. The order matters: the hint
// comes before video starts, and the GL attributes before the window, which takes its pixel format
// from them. Each early return destroys the half-built object, whose destructor undoes just the
// steps that were reached. Frame sizes are not stored but asked for on each call.
std::unique_ptr<SdlWindowContext> SdlWindowContext::create(const char* title, int width, int height,
                                                           bool resizable) {
    // Desktop GL drivers under X11 only give ES contexts through EGL.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    std::unique_ptr<SdlWindowContext> c(new SdlWindowContext());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("SDL: video does not start: %s", SDL_GetError());
        return nullptr;
    }
    // Set only after a successful start, so the destructor never gives back a start that SDL did
    // not count.
    c->videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // A 2D game draws in order: no depth or stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The size is in screen points; with high density allowed, an 800x600 window may have a
    // 1600x1200 drawable.
    c->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!c->window_) {
        logError("SDL: no %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) {
        logError("SDL: no OpenGL ES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    if (!c->makeCurrent()) return nullptr;
    return c;
}

SdlWindowContext::~SdlWindowContext() {
    // Released in reverse order of creation: the context needs its window, and the window needs
    // the video subsystem.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        logError("SDL: the GL context cannot be made current: %s", SDL_GetError());
        return false;
    }
    return true;
}

void SdlWindowContext::present() { SDL_GL_SwapWindow(window_); }

void SdlWindowContext::drawableSize(int& width, int& height) const {
    // SDL takes a full-screen switch for done as soon as it asks for it; the
    // surface itself says what the window really is (EGL asks the window system).
    EGLDisplay display = eglGetCurrentDisplay();
    // This is the surface current on the calling thread, so the EGL answer holds for this window
    // only while its context is current.
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint w = 0, h = 0;
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &w) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &h) && w > 0 && h > 0) {
        width = w;
        height = h;
        return;
    }
    // Reached when no EGL surface is current or it reports no usable size.
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

int SdlWindowContext::frameWidth() const {
    int w = 0, h = 0;
    drawableSize(w, h);
    return w;
}

int SdlWindowContext::frameHeight() const {
    int w = 0, h = 0;
    drawableSize(w, h);
    return h;
}

// The swap interval belongs to the current context, so that must be this one when calling.
bool SdlWindowContext::setVSync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

}  // namespace engine
