// The contract between the player (or a host) and whatever owns the OpenGL ES 2
// context the GL render device draws with.
//
// Three providers implement it: an off-screen context (EGL, no display and no
// GPU needed), an SDL2 window, and a context that a host has already made
// current. The frame is what render target 0 of the device draws into: the
// window's default framebuffer, or, off screen, a framebuffer object of the
// frame size owned by the provider. Hand frameFramebuffer() to the device
// (Gles2RenderDevice::setFrameFramebuffer) after creating the device and
// whenever the frame is re-created.
//
// Game thread only: the context is current on the thread that called
// makeCurrent().
#pragma once

#include <cstdint>

namespace engine {

class GlContext {
public:
    virtual ~GlContext() = default;

    // Short name for logs: "egl-offscreen", "sdl-window", "host".
    virtual const char* name() const = 0;

    // Makes the context current on the calling thread. False when it cannot
    // (the reason is logged).
    virtual bool makeCurrent() = 0;

    // Shows the finished frame (buffer swap in a window; nothing off screen or
    // when the host swaps itself).
    virtual void present() = 0;

    // Size of the frame in device pixels.
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;

    // GL name of the framebuffer that holds the frame (0: the default one).
    virtual std::uint32_t frameFramebuffer() const = 0;
};

}  // namespace engine
