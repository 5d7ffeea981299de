// A texture with a render target over it, for drawing part of the tree off
// screen and showing the result deformed or blended (grid effects, cross-fades,
// wipes). Private to the engine.
//
// The canvas covers an area of design points, origin bottom-left, at a pixel
// size of its own (usually the frame's resolution, so nothing blurs). Its rows
// are stored as drawn: texture coordinate v = 0 is the bottom edge of the area.
// Contents are premultiplied, like everything drawn.
//
// Device objects belong to the renderer's device of the time they were made;
// after a device change they are forgotten (not destroyed: the old device may
// be gone) and made again on the next prepare(). Not a Ref: it is owned by
// value. Game thread only.
#pragma once

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render_device.h"

namespace engine {

class Renderer;

class OffscreenCanvas {
public:
    OffscreenCanvas() = default;
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Makes sure a canvas of this pixel size exists on the renderer's device
    // (re-made when the size differs). False when the device refuses.
    bool prepare(Renderer& renderer, int pixelWidth, int pixelHeight);
    // Draws that follow land in the canvas: its target, a projection over the
    // area (design points), every channel writable, cleared to transparent.
    void begin(Renderer& renderer, Size area);
    // Back to the target, projection and colour mask of before.
    void end(Renderer& renderer);

    // 0 before prepare() succeeded or after a device change.
    TextureHandle texture(const Renderer& renderer) const;
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    bool isDrawing() const { return drawing_; }

    // Gives the device objects back now (when their device is still current).
    void destroy();

private:
    TextureHandle texture_ = 0;
    RenderTargetHandle target_ = 0;
    int width_ = 0, height_ = 0;
    unsigned epoch_ = 0;
    bool drawing_ = false;
    ColorMask savedMask_;
};

// Device pixels per design point the frame shows, per axis (at least 1), so
// that a canvas over an area of design points keeps the frame's sharpness.
Vec2 framePixelScale();

// Pixel size for a canvas over `area` design points at framePixelScale(),
// between 1 and the largest size a canvas may take on each axis.
void canvasPixelSize(Size area, int& pixelWidth, int& pixelHeight);

}  // namespace engine
