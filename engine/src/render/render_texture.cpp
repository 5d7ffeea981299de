// Render textures: a render target over a texture, drawing and read-back.
#include "engine/render_texture.h"

#include <cstring>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/background_write.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {

// Offscreen drawing goes through a device render target that writes into a texture, and a child
// sprite shows that texture in the scene. After create has run init, begin and end bracket the
// drawing: begin pushes the target and a projection onto the renderer's stacks, end pops them.
// clear and drawNode open that bracket themselves when none is open. Read-back, restoring and
// saving turn rows over between the device's bottom-up order and Image's top-down one. The device
// epoch stored at creation tells whether the target still belongs to the current device.
RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* rt = new RenderTexture();
    if (!rt->init(width, height, format)) {
        logError("render texture: cannot make a %d x %d render texture", width, height);
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

// The members are set once both texture and target exist, so a failed init leaves nothing for the
// destructor to free. The texture arrives autoreleased, which is why the early returns need not
// release it.
bool RenderTexture::init(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0) return false;
    Texture2D* texture = Texture2D::createEmpty(width, height, format);
    if (!texture) return false;
    Renderer& renderer = Director::shared().renderer();
    const RenderTargetHandle target = renderer.device()->createRenderTarget(texture->handle(), width, height);
    if (target == 0) return false;
    width_ = width;
    height_ = height;
    format_ = format;
    texture_ = texture;
    texture_->retain();
    target_ = target;
    targetEpoch_ = renderer.deviceEpoch();

    sprite_ = Sprite::createWithTexture(texture_);
    sprite_->setFlipY(true);  // rows are stored as drawn, bottom row first
    addChild(sprite_);
    return true;
}

// An open bracket is closed first, so the renderer's stacks do not keep a target that is about to
// go. The target is destroyed before the texture it draws into, and only on the device that made
// it: after a device change the old handle means nothing to the new one.
RenderTexture::~RenderTexture() {
    if (drawing_) end();
    Renderer& renderer = Director::shared().renderer();
    if (target_ && targetEpoch_ == renderer.deviceEpoch() && renderer.device()) {
        renderer.device()->destroyRenderTarget(target_);
    }
    if (texture_) texture_->release();
}

// When the target is out of date, drawing_ stays false. Callers therefore test drawing_ after
// begin instead of assuming it worked.
void RenderTexture::begin() {
    if (drawing_) {
        logWarning("render texture: begin while already drawing");
        return;
    }
    Renderer& renderer = Director::shared().renderer();
    if (targetEpoch_ != renderer.deviceEpoch()) return;  // made for another device
    drawing_ = true;
    savedMask_ = renderer.colorMask();
    renderer.pushRenderTarget(target_);
    // One unit is one texture pixel, with the origin at the bottom left: in a 200 pixel wide
    // texture, x = 100 lands in the middle.
    renderer.pushProjection(Mat4::orthographic(0, static_cast<float>(width_), 0, static_cast<float>(height_), -1024, 1024));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (drawing_) Director::shared().renderer().clear(Color4F{r, g, b, a});
}

void RenderTexture::end() {
    if (!drawing_) return;
    Renderer& renderer = Director::shared().renderer();
    // Popping flushes the pending draws while the mask they were drawn with is still set.
    // Restoring savedMask_ has to come after that.
    renderer.popProjection();
    renderer.popRenderTarget();
    renderer.setColorMask(savedMask_);
    drawing_ = false;
}

// Works inside or outside a begin/end pair: wasDrawing records who opened the bracket, so a
// caller's own bracket stays open.
void RenderTexture::clear(float r, float g, float b, float a) {
    const bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    if (drawing_) Director::shared().renderer().clear(Color4F{r, g, b, a});
    if (!wasDrawing) end();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    const bool wasDrawing = drawing_;
    if (!wasDrawing) begin();
    // The identity parent transform means the node's own transform applies but those of its
    // ancestors in the scene do not.
    if (drawing_) node->visit(Director::shared().renderer(), Mat4::identity());
    if (!wasDrawing) end();
}

// Returns premultiplied pixels, top row first. The result has the texture's size even when the
// target is out of date or the read fails, so callers cannot detect failure from its dimensions.
Image RenderTexture::readContents() const {
    Image image(width_, height_);
    Renderer& renderer = Director::shared().renderer();
    if (targetEpoch_ != renderer.deviceEpoch() || !renderer.device()) return image;
    renderer.flush();
    // Between begin and end the target is already bound, and pushing it again would be needless.
    const bool switchTarget = renderer.renderTarget() != target_;
    if (switchTarget) renderer.pushRenderTarget(target_);
    const bool ok = renderer.device()->readPixels(0, 0, width_, height_, image.data());
    if (switchTarget) renderer.popRenderTarget();
    if (!ok) {
        logError("render texture: the %s device cannot read pixels back", renderer.device()->name());
        // Gives a failed read a defined result, all zero bytes, whatever readPixels left in the
        // buffer.
        std::memset(image.data(), 0, image.pixels().size());
        return image;
    }
    image.flipVertically();  // read bottom-up; images are top row first
    return image;
}

bool RenderTexture::restoreContents(const Image& premultiplied) {
    if (premultiplied.width() != width_ || premultiplied.height() != height_) return false;
    Renderer& renderer = Director::shared().renderer();
    if (targetEpoch_ != renderer.deviceEpoch() || !renderer.device() || !texture_->handle()) return false;
    renderer.flush();  // draws still pending for this target land before, not over, the restored pixels
    // Flipping works in place and the argument is const, so the rows are turned over in a copy.
    Image rows = premultiplied;
    rows.flipVertically();  // the texture holds the rows bottom-up, as drawn
    renderer.device()->updateTexture(texture_->handle(), 0, 0, width_, height_, rows.data());
    return true;
}

// Straight colours for callers that edit or encode the image: a premultiplied red of 64 at alpha
// 128 becomes about 128.
Image RenderTexture::newImage() const {
    Image image = readContents();
    image.unpremultiply();
    return image;
}

// The path must not be empty, since front() is read; both save methods check that first. A
// relative path is appended to the writable path as it is, with no separator added.
std::string RenderTexture::filePath(const std::string& path) {
    return path.front() == '/' ? path : FileUtils::shared().writablePath() + path;
}

Image RenderTexture::fileImage(bool withAlpha) const {
    Image image = readContents();
    // Without alpha the premultiplied colours are what the picture shows over
    // black; with alpha the file holds straight colours.
    if (withAlpha) {
        image.unpremultiply();
    } else {
        std::uint8_t* p = image.data();
        // Alpha is the last of each pixel's four bytes, so the loop touches bytes 3, 7, 11 and so
        // on.
        for (std::size_t i = 3; i < image.pixels().size(); i += 4) p[i] = 255;
    }
    return image;
}

void RenderTexture::logUnsaved(const std::string& full) { logError("render texture: cannot save \"%s\"", full.c_str()); }

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) const {
    if (path.empty()) return false;
    const std::string full = filePath(path);
    if (!savePngAtomically(fileImage(withAlpha), full, withAlpha)) {
        logUnsaved(full);
        return false;
    }
    return true;
}

// Pixels are read back here, before the write is handed over, so later drawing cannot change what
// is saved. The returned image holds the same pixels as the file, available without waiting for
// it. An empty path returns an empty image and never calls done.
Image RenderTexture::saveToFileInBackground(const std::string& path, bool withAlpha, BackgroundWriteDone done) const {
    if (path.empty()) return Image();
    const std::string full = filePath(path);
    Image image = fileImage(withAlpha);
    // The callback owns copies of the path and of done, because it may run after this call has
    // returned.
    writePngInBackground(image, full, withAlpha, [full, done = std::move(done)](bool written) {
        if (!written) logUnsaved(full);
        if (done) done(written);
    });
    return image;
}

}  // namespace engine
