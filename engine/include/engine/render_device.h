// The contract between the engine's renderer and a render backend (gles2, null).
//
// The engine's renderer walks the node tree, transforms vertices on the CPU into
// world space (design points, after every node's model-view transform including
// a camera eye), batches them and hands finished draw calls to the device. The
// device only knows textures, render targets, draw calls and pixels.
//
// Alpha convention, end to end: every texture holds premultiplied alpha, vertex
// colours are premultiplied by the vertex alpha, and the blend functions the
// game names are applied as given. Render-target contents are therefore
// premultiplied as well.
//
// Game thread only; the GL device needs its context current on that thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

enum class PixelFormat { RGBA8888, RGB888 };

using TextureHandle = std::uint32_t;       // 0: no texture (draws white)
using RenderTargetHandle = std::uint32_t;  // 0: the frame (default framebuffer)

struct Vertex {
    float x = 0, y = 0, z = 0;  // world space
    float u = 0, v = 0;         // texture coordinates, v = 0 at the top row of the image
    Color4B color;              // premultiplied
};

struct DrawCall {
    TextureHandle texture = 0;
    BlendFunc blend = BlendFunc::premultiplied();
    ColorMask mask = ColorMask::all();
    Mat4 projection;  // world space to clip space (projection x view)
    const Vertex* vertices = nullptr;
    std::size_t vertexCount = 0;
    const std::uint16_t* indices = nullptr;  // triangle list
    std::size_t indexCount = 0;
};

struct RenderStats {
    std::size_t frames = 0;
    std::size_t drawCalls = 0;        // since the last beginFrame
    std::size_t vertices = 0;         // since the last beginFrame
    std::size_t targetSwitches = 0;   // since the last beginFrame
    std::size_t textureBinds = 0;     // since the last beginFrame: texture changes between draws
    std::size_t bufferUploads = 0;    // since the last beginFrame: vertex data sent to the device
    double shadedPixels = 0;          // since the last beginFrame, while fill is counted (overdraw included)
    std::size_t liveTextures = 0;
    std::size_t liveRenderTargets = 0;
    std::size_t totalDrawCalls = 0;   // since the device was created
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual const char* name() const = 0;

    // pixels: width x height RGBA rows, top row first, premultiplied (may be null:
    // contents undefined until drawn or updated). Returns 0 on failure.
    virtual TextureHandle createTexture(int width, int height, PixelFormat format, const void* pixels) = 0;
    virtual void updateTexture(TextureHandle texture, int x, int y, int width, int height, const void* pixels) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    virtual void setTextureFilter(TextureHandle texture, bool linear) = 0;

    // A framebuffer drawing into the colour texture. Returns 0 on failure.
    virtual RenderTargetHandle createRenderTarget(TextureHandle colour, int width, int height) = 0;
    virtual void destroyRenderTarget(RenderTargetHandle target) = 0;
    // Makes the target current with a viewport of its whole size (0: the frame).
    virtual void setRenderTarget(RenderTargetHandle target) = 0;

    // Clears the whole current target, all channels, whatever the draw masks.
    virtual void clear(const Color4F& colour) = 0;
    virtual void draw(const DrawCall& call) = 0;
    // Reads RGBA pixels of the current target, rows bottom-up (GL order). False
    // when nothing can be read (the null device fills zeros and returns true).
    virtual bool readPixels(int x, int y, int width, int height, std::uint8_t* rgbaOut) = 0;

    // A frame of frameWidth x frameHeight device pixels begins / ends (present).
    virtual void beginFrame(int frameWidth, int frameHeight) = 0;
    virtual void endFrame() = 0;

    // The GL surface was re-created: forget cached state, rebuild shaders.
    virtual void invalidateState() = 0;

    virtual const RenderStats& stats() const = 0;

    // The shaded pixels of every draw (clipped triangle areas, render targets
    // included) are counted only while asked for: statistics and overlays.
    void setFillCounting(bool on) { fillCounting_ = on; }
    bool fillCounting() const { return fillCounting_; }

protected:
    bool fillCounting_ = false;
};

}  // namespace engine
