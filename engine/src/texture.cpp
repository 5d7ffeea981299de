// Device textures made from images or left empty for render targets.
#include "engine/texture.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "texture_atlas.h"

namespace engine {

// The result is autoreleased, so whoever keeps it must retain it. Non-positive sizes, a missing
// device and a device failure all give null.
Texture2D* Texture2D::createFrom(int width, int height, PixelFormat format, const void* pixels) {
    if (width <= 0 || height <= 0) return nullptr;
    Renderer& renderer = Director::shared().renderer();
    RenderDevice* device = renderer.device();
    if (!device) return nullptr;
    const TextureHandle handle = device->createTexture(width, height, format, pixels);
    if (handle == 0) {
        logError("texture: the %s device could not make a %d x %d texture", device->name(), width, height);
        return nullptr;
    }
    auto* t = new Texture2D();
    t->handle_ = handle;
    // Ties the handle to the current device; once the renderer's epoch moves on, isStale() reports
    // the texture as dead.
    t->epoch_ = renderer.deviceEpoch();
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    t->kept_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    t->deviceWidth_ = static_cast<float>(width);
    t->deviceHeight_ = static_cast<float>(height);
    t->autorelease();
    return t;
}

namespace {

// What shows plus one transparent pixel around it, within the picture; a
// picture with nothing showing keeps one transparent pixel.
void keptPart(const Image& image, int& x, int& y, int& w, int& h) {
    int bx = 0, by = 0, bw = 0, bh = 0;
    if (!image.opaqueBounds(bx, by, bw, bh)) {
        x = y = 0;
        // One pixel rather than none, because createFrom() refuses an empty size.
        w = h = 1;
        return;
    }
    x = std::max(0, bx - 1);
    y = std::max(0, by - 1);
    // The right edge is clamped before x is subtracted. In a 64 pixel wide picture, showing pixels
    // from 10 with a width of 20 give x = 9 and w = min(64, 31) - 9 = 22.
    w = std::min(image.width(), bx + bw + 1) - x;
    h = std::min(image.height(), by + bh + 1) - y;
}

}  // namespace

// Trims, premultiplies, then tries a shared page before making a texture of its own. The texture
// still reports the full picture size, and the kept rectangle tells which part has pixels.
Texture2D* Texture2D::createPicture(const Image& image, bool trim, bool pack) {
    if (image.empty()) return nullptr;
    int x = 0, y = 0, w = image.width(), h = image.height();
    if (trim) keptPart(image, x, y, w, h);
    const bool whole = x == 0 && y == 0 && w == image.width() && h == image.height();
    // Works on a separate image, so premultiplying leaves the caller's picture unchanged.
    Image part = whole ? image : image.cropped(x, y, w, h);
    part.premultiply();
    Texture2D* t = nullptr;
    int px = 0, py = 0;
    if (pack && TextureAtlas::fits(w, h)) {
        // When the atlas has no place to give, the picture falls through to its own texture below.
        if (Texture2D* page = TextureAtlas::shared().place(part, px, py)) {
            t = new Texture2D();
            // Keeps the shared page alive as long as this piece exists; the destructor gives the
            // reference back.
            page->retain();
            t->page_ = page;
            t->epoch_ = page->epoch_;
            t->originX_ = static_cast<float>(px);
            t->originY_ = static_cast<float>(py);
            t->deviceWidth_ = static_cast<float>(page->width_);
            t->deviceHeight_ = static_cast<float>(page->height_);
            t->autorelease();
        }
    }
    if (!t) {
        t = createFrom(w, h, PixelFormat::RGBA8888, part.data());
        if (!t) return nullptr;
    }
    // createFrom() recorded the size of the trimmed part, so the full picture size is put in here
    // for both cases.
    t->width_ = image.width();
    t->height_ = image.height();
    t->kept_ = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    return t;
}

bool Texture2D::isTrimmed() const {
    return kept_.origin.x != 0 || kept_.origin.y != 0 || kept_.size.width != static_cast<float>(width_) ||
           kept_.size.height != static_cast<float>(height_);
}

// Expects the full picture with straight alpha, and repeats the crop and the premultiplying done
// at creation. Packed textures are skipped because their pixels belong to the page, which the
// atlas restores as a whole.
void Texture2D::restorePixels(const Image& image) {
    if (page_ || isStale() || image.width() != width_ || image.height() != height_) return;
    Image part = isTrimmed() ? image.cropped(static_cast<int>(kept_.origin.x), static_cast<int>(kept_.origin.y),
                                             static_cast<int>(kept_.size.width), static_cast<int>(kept_.size.height))
                             : image;
    part.premultiply();
    Director::shared().renderer().device()->updateTexture(handle_, 0, 0, part.width(), part.height(), part.data());
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    if (image.empty()) return nullptr;
    Image copy = image;
    copy.premultiply();
    return createFrom(copy.width(), copy.height(), PixelFormat::RGBA8888, copy.data());
}

// Uploads the pixels unchanged, so colours must already be multiplied by alpha.
Texture2D* Texture2D::createWithPremultipliedImage(const Image& image) {
    if (image.empty()) return nullptr;
    return createFrom(image.width(), image.height(), PixelFormat::RGBA8888, image.data());
}

Texture2D* Texture2D::createEmpty(int width, int height, PixelFormat format) {
    return createFrom(width, height, format, nullptr);
}

// A packed texture only lets go of its page. A stale handle is not destroyed, since its number
// means nothing to the current device; the same test ensures that a device exists for the call.
Texture2D::~Texture2D() {
    if (page_) page_->release();
    else if (!isStale()) Director::shared().renderer().device()->destroyTexture(handle_);
}

// A packed texture has the fate of its page. Otherwise it is stale without a handle, without a
// device, or when the device has been replaced since creation.
bool Texture2D::isStale() const {
    if (page_) return page_->isStale();
    const Renderer& renderer = Director::shared().renderer();
    return handle_ == 0 || epoch_ != renderer.deviceEpoch() || !renderer.device();
}

TextureHandle Texture2D::handle() const {
    if (isStale()) return 0;
    return page_ ? page_->handle_ : handle_;
}

// Counts only the kept part: a 64 x 64 picture trimmed to 22 x 22 takes 22 * 22 * 4 = 1936 bytes.
// For a packed texture this is its share, not the whole page.
std::size_t Texture2D::memoryBytes() const {
    const std::size_t bpp = format_ == PixelFormat::RGB888 ? 3 : 4;
    return static_cast<std::size_t>(kept_.size.width) * static_cast<std::size_t>(kept_.size.height) * bpp;
}

void Texture2D::setLinearFilter(bool linear) {
    // Ignored for packed textures, because the filter applies to the whole page and would change
    // its neighbours too.
    if (!page_ && !isStale()) Director::shared().renderer().device()->setTextureFilter(handle_, linear);
}

}  // namespace engine
