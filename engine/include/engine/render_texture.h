// A texture that nodes can be drawn into, shown by a sprite of its own.
//
// Drawing: begin() (or beginWithClear) makes the texture the render target
// with a projection of one design point per texel, origin bottom-left; every
// drawNode() (or node->visit with the renderer) between begin() and end()
// lands in the texture; end() goes back to the previous target. This works
// inside and outside a frame (the game draws from touch handlers).
//
// The texture's rows are stored bottom-up, as drawn, so the sprite showing it
// is flipped vertically; newImage() turns the contents upright. Contents are
// premultiplied like every texture; newImage() and saveToFile() give straight
// alpha. With the null device the contents read back as transparent black.
// Game thread only.
#pragma once

#include <string>

#include "engine/background_write.h"
#include "engine/color.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/render_device.h"

namespace engine {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Width and height in pixels (design points). Null (logged) on failure.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;

    const char* className() const override { return "RenderTexture"; }

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Texture2D* texture() const { return texture_; }
    // A child of this node, centred on its position.
    Sprite* sprite() const { return sprite_; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // begin, clear to the colour, end.
    void clear(float r, float g, float b, float a);
    // Draws the node with its own transform only (not its parents'); hidden
    // nodes draw nothing. Begins and ends around the draw when not drawing.
    void drawNode(Node* node);

    // The contents, top row first, straight alpha.
    Image newImage() const;
    // The contents exactly as held, top row first, premultiplied: what
    // restoreContents takes back without loss.
    Image contents() const { return readContents(); }
    // Puts contents taken with contents() back. A re-created GL surface keeps
    // the texture but not its pixels; whoever cares for them keeps a copy and
    // restores it. False (nothing changes) when the size differs or the
    // texture belongs to another device.
    bool restoreContents(const Image& premultiplied);
    // A relative path goes into the writable directory. withAlpha false writes RGB
    // (the colours as shown over black). Written atomically (engine/atomic_file.h):
    // a failed or interrupted save leaves the previous file whole.
    bool saveToFile(const std::string& path, bool withAlpha) const;
    // As saveToFile, with the PNG encode and the write on a worker thread
    // (engine/background_write.h: done runs, and a failure is logged as
    // saveToFile logs it, when the game thread collects the write). The
    // contents are read back now, so later drawing does not reach the file.
    // Returns the picture as the file will hold it (top row first, straight
    // alpha; alpha 255 without an alpha channel); empty, with nothing
    // written, for an empty path.
    Image saveToFileInBackground(const std::string& path, bool withAlpha, BackgroundWriteDone done = {}) const;

private:
    RenderTexture() = default;
    bool init(int width, int height, PixelFormat format);
    // Contents, top row first, premultiplied.
    Image readContents() const;
    // The contents as a file of them holds them (see saveToFileInBackground).
    Image fileImage(bool withAlpha) const;
    // A relative path in the writable directory.
    static std::string filePath(const std::string& path);
    static void logUnsaved(const std::string& full);

    int width_ = 0, height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    Texture2D* texture_ = nullptr;  // retained
    RenderTargetHandle target_ = 0;
    unsigned targetEpoch_ = 0;
    Sprite* sprite_ = nullptr;  // a child
    bool drawing_ = false;
    ColorMask savedMask_;
};

}  // namespace engine
