// A texture on the render device, with its size in pixels.
//
// Pixels are premultiplied (the engine-wide alpha convention). A texture
// belongs to the device that was current when it was made; once the director
// switches devices it is stale: handle() returns 0 and it draws nothing.
// Game thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/render_device.h"

namespace engine {

class Image;
struct PendingPicture;
struct PreparedPicture;

class Texture2D : public Ref {
public:
    // image: straight-alpha RGBA as decoded; premultiplied for the upload.
    // Null (logged) when the image is empty or the device refuses it.
    static Texture2D* createWithImage(const Image& image);  // autoreleased
    // image already premultiplied.
    static Texture2D* createWithPremultipliedImage(const Image& image);  // autoreleased
    // Contents undefined until drawn into (render textures).
    static Texture2D* createEmpty(int width, int height, PixelFormat format);  // autoreleased
    // A picture as the texture cache keeps it: its fully transparent margins
    // cut off (one transparent row and column is kept around what shows, so
    // filtered edges look as before), and, when what is left is small, placed
    // on a shared atlas page so that different pictures batch together. Sizes
    // and sprite rectangles stay those of the whole picture; draws map them
    // through keptRect() and deviceU/V. Null (logged) when the device refuses.
    static Texture2D* createPicture(const Image& image, bool trim = true, bool pack = true);  // autoreleased
    // A picture of the given size whose pixels a worker thread is still
    // decoding (the texture cache's off-thread loading). It becomes a picture
    // as createPicture makes one when finishPending() runs, which the first
    // draw does by itself, waiting for the decode if need be.
    static Texture2D* createPending(int width, int height, std::shared_ptr<PendingPicture> pending);  // autoreleased
    bool isPending() const { return pending_ != nullptr; }
    // True when the decode is done, so finishing will not wait.
    bool pendingReady() const;
    // Waits for the decode and uploads the pixels; false (logged once, and
    // the picture then draws nothing) when the file could not be decoded.
    bool finishPending() const;
    ~Texture2D() override;

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // Size in points (content scale 1: one point per pixel).
    Size contentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    PixelFormat format() const { return format_; }
    bool hasPremultipliedAlpha() const { return true; }
    // 0 once stale.
    TextureHandle handle() const;
    bool isStale() const;
    // Bytes the texture takes on the device (4 per pixel, 3 for RGB888).
    std::size_t memoryBytes() const;

    // No effect on a picture that shares an atlas page.
    void setLinearFilter(bool linear);

    // The part of the picture that has pixels on the device (picture pixels,
    // top row first); the whole picture unless it was trimmed.
    const Rect& keptRect() const { return kept_; }
    // The smallest box holding every pixel with any alpha (picture pixels,
    // top row first; empty when nothing shows). Outside it the picture is
    // transparent, so draws need only reach as far as filtering reads from it.
    // The whole picture unless it was trimmed.
    const Rect& shownRect() const { return shown_; }
    // For a tall trimmed picture, shownRect() in bands of rows from the top,
    // each as wide as what shows in it and in the row either side (picture
    // pixels); draws may cover the bands instead of the box. Empty otherwise.
    const std::vector<Rect>& shownBands() const { return bands_; }
    bool isTrimmed() const;
    bool isPacked() const { return page_ != nullptr; }
    // A picture whose every pixel is fully opaque (found at load), on a
    // texture of its own or on a page: drawn untinted in alpha it needs no blending.
    bool isOpaque() const { return opaque_; }
    // Device texture coordinates of a point of the picture (pixels, top row
    // first); meaningful inside keptRect().
    // (Call handle() first for a pending picture: its kept part is known once decoded.)
    float deviceU(float pictureX) const { return (pictureX - kept_.origin.x + originX_) / deviceWidth_; }
    float deviceV(float pictureY) const { return (pictureY - kept_.origin.y + originY_) / deviceHeight_; }
    // Where the picture's own pixels are after re-creating the surface: the
    // cache re-uploads them through this (no-op for packed pictures, whose page
    // is restored whole).
    void restorePixels(const Image& image);
    // The cache key when the texture came from a file ("" otherwise).
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    Texture2D();
    static Texture2D* createFrom(int width, int height, PixelFormat format, const void* pixels);
    bool uploadPicture(const Image& image, bool trim, bool pack);
    bool uploadPrepared(const PreparedPicture& picture, bool pack);

    TextureHandle handle_ = 0;
    unsigned epoch_ = 0;
    int width_ = 0, height_ = 0;
    Texture2D* page_ = nullptr;  // retained: the atlas page holding the picture
    Rect kept_;
    Rect shown_;
    std::vector<Rect> bands_;
    float originX_ = 0, originY_ = 0;            // the kept part's top-left on the device texture
    float deviceWidth_ = 1, deviceHeight_ = 1;  // size of the device texture
    // Until the pixels are uploaded; const operations finish it.
    mutable std::shared_ptr<PendingPicture> pending_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool opaque_ = false;
    std::string name_;
};

}  // namespace engine
