// Sprites: textured quads with tint, flips and blend function.
#include "engine/sprite.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

namespace engine {

Color4B premultipliedColor(Color3B color, std::uint8_t opacity) {
    auto scale = [opacity](std::uint8_t c) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(c) * opacity + 127) / 255);
    };
    return Color4B{scale(color.r), scale(color.g), scale(color.b), opacity};
}

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    if (Texture2D* texture = TextureCache::shared().addImage(file)) {
        const Size size = texture->contentSize();
        s->initWithTexture(texture, Rect(0, 0, size.width, size.height));
    }
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* s = create();
    if (texture) {
        const Size size = texture->contentSize();
        s->initWithTexture(texture, Rect(0, 0, size.width, size.height));
    }
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* s = create();
    if (texture) s->initWithTexture(texture, rect);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    if (frame) s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) logError("sprite: no sprite frame named \"%s\"", name.c_str());
    return createWithSpriteFrame(frame);
}

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    setTextureRect(rect);
    return texture_ != nullptr;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    const bool hadPicture = texture_ != nullptr || rect_.size.width > 0 || rect_.size.height > 0;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    if (!hadPicture && texture_) {
        const Size size = texture_->contentSize();
        setTextureRect(Rect(0, 0, size.width, size.height));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    Texture2D* texture = frame->texture();
    if (texture != texture_) {
        if (texture) texture->retain();
        if (texture_) texture_->release();
        texture_ = texture;
    }
    setTextureRect(frame->rect());
}

SpriteFrame* Sprite::displayFrame() const { return SpriteFrame::create(texture_, rect_); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->texture() == texture_ && frame->rect() == rect_;
}

bool Sprite::pictureQuad(PictureQuad& q) const {
    const float w = contentSize_.width, h = contentSize_.height;
    q = PictureQuad{};
    q.right = w;
    q.top = h;
    if (!texture_ || texture_->pixelsWide() <= 0 || texture_->pixelsHigh() <= 0) {
        if (flipX_) std::swap(q.uLeft, q.uRight);
        if (flipY_) std::swap(q.vBottom, q.vTop);
        return true;
    }
    // The sprite's rectangle in picture pixels, cut to what the texture kept.
    const Rect& kept = texture_->keptRect();
    const float x0 = std::max(rect_.minX(), kept.minX()), x1 = std::min(rect_.maxX(), kept.maxX());
    const float y0 = std::max(rect_.minY(), kept.minY()), y1 = std::min(rect_.maxY(), kept.maxY());
    if (x1 <= x0 || y1 <= y0 || rect_.size.width <= 0 || rect_.size.height <= 0) return false;
    const float kx = w / rect_.size.width, ky = h / rect_.size.height;
    // Picture rows run downwards, node y upwards.
    float left = (x0 - rect_.minX()) * kx, right = (x1 - rect_.minX()) * kx;
    float top = h - (y0 - rect_.minY()) * ky, bottom = h - (y1 - rect_.minY()) * ky;
    float uLeft = texture_->deviceU(x0), uRight = texture_->deviceU(x1);
    float vTop = texture_->deviceV(y0), vBottom = texture_->deviceV(y1);
    if (flipX_) {
        std::swap(uLeft, uRight);
        const float l = w - right, r = w - left;
        left = l;
        right = r;
    }
    if (flipY_) {
        std::swap(vTop, vBottom);
        const float b = h - top, t = h - bottom;
        bottom = b;
        top = t;
    }
    q = PictureQuad{left, bottom, right, top, uLeft, uRight, vBottom, vTop};
    return true;
}

void Sprite::quadCorners(Vertex (&corners)[4]) const {
    const Color4B c = premultipliedColor(color_, opacity_);
    PictureQuad q;
    if (!pictureQuad(q)) {
        for (Vertex& v : corners) v = Vertex{0, 0, 0, 0, 0, c};
        return;
    }
    corners[0] = Vertex{q.left, q.bottom, 0, q.uLeft, q.vBottom, c};
    corners[1] = Vertex{q.right, q.bottom, 0, q.uRight, q.vBottom, c};
    corners[2] = Vertex{q.left, q.top, 0, q.uLeft, q.vTop, c};
    corners[3] = Vertex{q.right, q.top, 0, q.uRight, q.vTop, c};
}

void Sprite::draw(Renderer& renderer, const Mat4& modelView) {
    if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const TextureHandle handle = texture_->handle();
    if (handle == 0) return;  // stale: made for another device
    PictureQuad q;
    if (!pictureQuad(q)) return;  // only trimmed-away margin is shown
    Vertex corners[4];
    quadCorners(corners);
    // An opaque picture at full alpha needs no blending, which costs the device less.
    const bool opaque = corners[0].color.a == 255 && texture_->isOpaque();
    renderer.drawQuad(modelView, handle, opaque ? blend_.forOpaqueSource() : blend_, corners);
}

}  // namespace engine
