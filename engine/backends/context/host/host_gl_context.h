// A GL context that the host created and made current before calling in (the
// Android renderer thread). The frame is the default framebuffer of the host's
// surface, of the size the host reports; the host swaps buffers itself.
//
// Game thread only (the host's renderer thread). Depends on EGL only to ask
// whether a context is current.
#pragma once

#include <cstdint>

#include "engine/gl_context.h"

namespace engine {

class HostGlContext final : public GlContext {
public:
    HostGlContext(int width, int height) : width_(width), height_(height) {}

    // True when the calling thread has an EGL context current. Without one
    // (a JVM on a test machine) the game renders with the null device.
    static bool contextIsCurrent();

    const char* name() const override { return "host"; }
    // Nothing to make current; true while the host's context is current.
    bool makeCurrent() override;
    void present() override {}
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    std::uint32_t frameFramebuffer() const override { return 0; }

    // The host's surface changed size (device pixels).
    void setFrameSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    int width_;
    int height_;
};

}  // namespace engine
