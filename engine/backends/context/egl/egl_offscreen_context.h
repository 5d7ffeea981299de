// An OpenGL ES 2 context with no window: the headless player and the GL tests.
//
// Prefers Mesa's surfaceless platform (EGL_MESA_platform_surfaceless), which
// needs neither a display nor a GPU (llvmpipe renders on the CPU). That
// platform has no default framebuffer, so the frame is a framebuffer object of
// the frame size (RGBA 8888 colour; no depth or stencil, which nothing drawn
// needs) that this context owns. When
// surfaceless is not available it falls back to a pbuffer of the frame size on
// the default display; the frame is then framebuffer 0.
//
// Game thread only. Depends on EGL and GLESv2.
#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gl_context.h"

namespace engine {

class EglOffscreenContext final : public GlContext {
public:
    // Creates the context and a width x height frame (device pixels) and makes
    // it current. Null when no OpenGL ES 2 context can be made (reason logged).
    static std::unique_ptr<EglOffscreenContext> create(int width, int height);
    ~EglOffscreenContext() override;

    const char* name() const override { return "egl-offscreen"; }
    bool makeCurrent() override;
    void present() override;  // waits for the frame to finish; there is nothing to show
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    std::uint32_t frameFramebuffer() const override { return frameFbo_; }

    // Re-creates the frame at a new size; its contents are lost and the frame
    // framebuffer name may change. False on failure (the old frame is kept).
    bool resizeFrame(int width, int height);

    // "surfaceless" or "pbuffer".
    const char* platform() const { return surfaceless_ ? "surfaceless" : "pbuffer"; }
    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string renderer() const;

private:
    EglOffscreenContext() = default;
    bool initSurfaceless(int width, int height);
    bool initPbuffer(int width, int height);
    bool createContext(EGLConfig config);
    bool createFrameFbo(int width, int height);
    void destroyFrameFbo();
    void releaseEgl();

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;  // pbuffer only
    EGLConfig config_ = nullptr;
    bool surfaceless_ = false;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t frameFbo_ = 0;
    std::uint32_t frameColour_ = 0;  // texture
};

}  // namespace engine
