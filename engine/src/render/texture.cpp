// Device textures made from images or left empty for render targets.
#include "engine/texture.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "io/pending_picture.h"
#include "io/prepared_picture.h"
#include "render/texture_atlas.h"

namespace engine {

// A Texture2D either owns a device texture, shares an atlas page, or waits for a picture still
// being prepared. createFrom and uploadPrepared fill in the first two states; createPending sets
// up the third, which the first call to handle turns into one of the others through finishPending.
// Each texture remembers the renderer's epoch, and isStale compares it so that handles of an
// earlier device are neither used nor destroyed. width_ and height_ give the picture's full size,
// while kept_ is the part that has pixels on the device.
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
    t->epoch_ = renderer.deviceEpoch();
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    // Nothing is trimmed here, so the kept and shown areas are both the whole texture.
    t->kept_ = t->shown_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    t->deviceWidth_ = static_cast<float>(width);
    t->deviceHeight_ = static_cast<float>(height);
    t->autorelease();
    return t;
}

bool Texture2D::uploadPicture(const Image& image, bool trim, bool pack) {
    return uploadPrepared(preparePicture(image, trim), pack);
}

// Puts the kept pixels on a shared page if packing is wanted and they fit, otherwise into a
// texture of their own. Members change only once one of the two has worked, so a false return
// leaves the object as it was.
bool Texture2D::uploadPrepared(const PreparedPicture& picture, bool pack) {
    if (picture.empty()) return false;
    const Image& part = picture.pixels;
    const int w = part.width(), h = part.height();
    int px = 0, py = 0;
    // A null page is not an error: the picture then gets its own texture below.
    Texture2D* page = pack && TextureAtlas::fits(w, h) ? TextureAtlas::shared().place(part, px, py) : nullptr;
    if (page) {
        // place returns the page without a reference for the caller. This one keeps the page alive
        // as long as a picture on it is.
        page->retain();
        page_ = page;
        epoch_ = page->epoch_;
        originX_ = static_cast<float>(px);
        originY_ = static_cast<float>(py);
        // The device size is the page's, not the picture's, because the picture's pixels are only
        // a part of that texture.
        deviceWidth_ = static_cast<float>(page->width_);
        deviceHeight_ = static_cast<float>(page->height_);
        // The slot's padding repeats the picture's edge pixels, so filtering at
        // its edges reads the picture itself, as a texture of its own clamps:
        // an opaque picture draws opaque on a page too.
        opaque_ = picture.opaque;
    } else {
        Renderer& renderer = Director::shared().renderer();
        RenderDevice* device = renderer.device();
        const TextureHandle handle = device ? device->createTexture(w, h, PixelFormat::RGBA8888, part.data()) : 0;
        if (handle == 0) {
            if (device) logError("texture: the %s device could not make a %d x %d texture", device->name(), w, h);
            return false;
        }
        handle_ = handle;
        epoch_ = renderer.deviceEpoch();
        opaque_ = picture.opaque;
        originX_ = originY_ = 0;
        deviceWidth_ = static_cast<float>(w);
        deviceHeight_ = static_cast<float>(h);
    }
    width_ = picture.width;
    height_ = picture.height;
    kept_ = Rect(static_cast<float>(picture.keptX), static_cast<float>(picture.keptY), static_cast<float>(w),
                 static_cast<float>(h));
    shown_ = Rect(static_cast<float>(picture.shownX), static_cast<float>(picture.shownY),
                  static_cast<float>(picture.shownWidth), static_cast<float>(picture.shownHeight));
    bands_.clear();
    // Bands arrive as edges and are stored as origin and size: left 2 and right 10 become x 2,
    // width 8.
    for (const PreparedPicture::Band& b : picture.bands)
        bands_.emplace_back(static_cast<float>(b.left), static_cast<float>(b.top), static_cast<float>(b.right - b.left),
                            static_cast<float>(b.bottom - b.top));
    return true;
}

Texture2D* Texture2D::createPicture(const Image& image, bool trim, bool pack) {
    auto* t = new Texture2D();
    if (!t->uploadPicture(image, trim, pack)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

// Width and height must be known beforehand, so that layout can use them before the pixels arrive.
// finishPending rejects a picture of another size.
Texture2D* Texture2D::createPending(int width, int height, std::shared_ptr<PendingPicture> pending) {
    if (width <= 0 || height <= 0 || !pending) return nullptr;
    auto* t = new Texture2D();
    t->width_ = width;
    t->height_ = height;
    t->kept_ = t->shown_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    t->pending_ = std::move(pending);
    t->autorelease();
    return t;
}

bool Texture2D::pendingReady() const { return pending_ && pending_->job->ready(); }

// Const because handle, a const getter, triggers it; the upload itself goes through a const_cast.
// With nothing pending it just reports whether there is a device texture or page.
bool Texture2D::finishPending() const {
    if (!pending_) return handle_ != 0 || page_ != nullptr;
    // Taking pending_ out first makes this a single attempt: after a failure later calls do not
    // try again. The local pointer keeps the job and the pack flag alive until the upload is done.
    const std::shared_ptr<PendingPicture> pending = std::move(pending_);
    pending_.reset();
    const PreparedPicture& picture = PictureDecoder::shared().finish(pending->job);
    auto* self = const_cast<Texture2D*>(this);
    if (picture.empty() || picture.width != width_ || picture.height != height_) {
        logError("texture cache: picture \"%s\" cannot be read", name_.c_str());
        self->kept_ = self->shown_ = Rect();  // draws nothing
        return false;
    }
    if (!self->uploadPrepared(picture, pending->pack)) {
        self->kept_ = self->shown_ = Rect();
        return false;
    }
    return true;
}

bool Texture2D::isTrimmed() const {
    return kept_.origin.x != 0 || kept_.origin.y != 0 || kept_.size.width != static_cast<float>(width_) ||
           kept_.size.height != static_cast<float>(height_);
}

// Takes the full, untrimmed picture in straight alpha and repeats the crop and premultiplication
// of the first upload. Textures on a page are skipped, since the atlas keeps their pixels and
// uploads them itself in restorePages.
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
    // Premultiplying works in place, so it is done on a copy and the caller's image stays
    // straight.
    Image copy = image;
    copy.premultiply();
    return createFrom(copy.width(), copy.height(), PixelFormat::RGBA8888, copy.data());
}

Texture2D* Texture2D::createWithPremultipliedImage(const Image& image) {
    if (image.empty()) return nullptr;
    return createFrom(image.width(), image.height(), PixelFormat::RGBA8888, image.data());
}

Texture2D* Texture2D::createEmpty(int width, int height, PixelFormat format) {
    // The null pixel pointer asks for storage without initial contents.
    return createFrom(width, height, format, nullptr);
}

Texture2D::Texture2D() = default;

// A packed texture gives back its slot and its reference but destroys nothing on the device,
// because the page serves other pictures too. A stale handle is left alone, as the current device
// did not make it.
Texture2D::~Texture2D() {
    if (page_) {
        // Its space on the page is free for the next picture that fits.
        TextureAtlas::shared().vacate(page_, static_cast<int>(originX_), static_cast<int>(originY_));
        page_->release();
    }
    else if (handle_ != 0 && !isStale()) Director::shared().renderer().device()->destroyTexture(handle_);
}

bool Texture2D::isStale() const {
    if (pending_) return false;  // it uploads to whatever device is current when it finishes
    // A page is a plain texture with no page of its own, so this goes one level deep.
    if (page_) return page_->isStale();
    const Renderer& renderer = Director::shared().renderer();
    return handle_ == 0 || epoch_ != renderer.deviceEpoch() || !renderer.device();
}

// The first call on a pending texture does the upload, so it may cost far more than later ones.
// Pictures on one page return the same handle, which is what lets the renderer keep them in one
// batch. Zero means there is nothing to draw with.
TextureHandle Texture2D::handle() const {
    if (pending_) finishPending();
    if (isStale()) return 0;
    return page_ ? page_->handle_ : handle_;
}

// Counts the kept pixels only, without atlas padding: a kept area of 100 x 50 in RGB888 comes to
// 15000 bytes, in other formats 20000.
std::size_t Texture2D::memoryBytes() const {
    const std::size_t bpp = format_ == PixelFormat::RGB888 ? 3 : 4;
    return static_cast<std::size_t>(kept_.size.width) * static_cast<std::size_t>(kept_.size.height) * bpp;
}

void Texture2D::setLinearFilter(bool linear) {
    // Filtering is set for a whole device texture, so on a page it would change the neighbours
    // too; packed textures ignore the call.
    if (!page_ && !isStale()) Director::shared().renderer().device()->setTextureFilter(handle_, linear);
}

}  // namespace engine
