// The renderer front end: turns node draws into batched DrawCalls.
//
// Nodes hand over vertices in their own space with their model-view; the
// renderer transforms them to world space on the CPU and appends them to the
// current batch. A batch is flushed to the device when the texture or blend
// function of the next draw differs, and whenever the projection, the render
// target or the colour mask changes, so consecutive quads of one texture and
// blend make one draw call. Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render_device.h"

namespace engine {

class Renderer {
public:
    explicit Renderer(RenderDevice* device = nullptr);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Flushes what is pending on the old device first. The epoch changes with
    // every new device, so objects made for an older device can tell they are stale.
    void setDevice(RenderDevice* device);
    RenderDevice* device() const { return device_; }
    unsigned deviceEpoch() const { return epoch_; }

    // A frame of frameWidth x frameHeight device pixels drawn with this projection
    // (design space to clip space). Resets the projection, target and mask stacks.
    void beginFrame(int frameWidth, int frameHeight, const Mat4& projection);
    void endFrame();
    bool inFrame() const { return inFrame_; }

    // corners: bottom-left, bottom-right, top-left, top-right, in node space.
    void drawQuad(const Mat4& modelView, TextureHandle texture, BlendFunc blend, const Vertex (&corners)[4]);
    // A triangle list in node space.
    void drawTriangles(const Mat4& modelView, TextureHandle texture, BlendFunc blend, const Vertex* vertices,
                       std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount);
    // Sends the pending batch to the device.
    void flush();
    // Clears the whole current target (flushes first).
    void clear(const Color4F& colour);

    void pushProjection(const Mat4& projection);
    void popProjection();
    const Mat4& projection() const { return projections_.back(); }

    // Target 0 is the frame. Pushing makes the target current on the device.
    void pushRenderTarget(RenderTargetHandle target);
    void popRenderTarget();
    RenderTargetHandle renderTarget() const { return targets_.back(); }

    // Where a point in node space lands on the frame, in device pixels from
    // its bottom-left corner; false while a render target is current (the
    // renderer does not know its size) or when the point is behind the eye.
    bool framePixel(const Mat4& modelView, float& x, float& y) const;

    void setColorMask(ColorMask mask);
    ColorMask colorMask() const { return mask_; }

    // Draw calls sent to the device since the renderer was made.
    std::size_t drawCallCount() const { return drawCalls_; }

private:
    RenderDevice* device_;
    unsigned epoch_ = 1;
    bool inFrame_ = false;
    int frameWidth_ = 0, frameHeight_ = 0;

    std::vector<Mat4> projections_;
    std::vector<RenderTargetHandle> targets_;
    ColorMask mask_ = ColorMask::all();

    // The open batch.
    TextureHandle batchTexture_ = 0;
    BlendFunc batchBlend_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::size_t drawCalls_ = 0;
};

}  // namespace engine
