// Sprites: textured quads with tint, flips and blend function.
#include "engine/sprite.h"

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

void Sprite::quadCorners(Vertex (&corners)[4]) const {
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (texture_ && texture_->pixelsWide() > 0 && texture_->pixelsHigh() > 0) {
        const float tw = static_cast<float>(texture_->pixelsWide());
        const float th = static_cast<float>(texture_->pixelsHigh());
        u0 = rect_.minX() / tw;
        u1 = rect_.maxX() / tw;
        vTop = rect_.minY() / th;
        vBottom = rect_.maxY() / th;
    }
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);
    const float w = contentSize_.width, h = contentSize_.height;
    const Color4B c = premultipliedColor(color_, opacity_);
    corners[0] = Vertex{0, 0, 0, u0, vBottom, c};
    corners[1] = Vertex{w, 0, 0, u1, vBottom, c};
    corners[2] = Vertex{0, h, 0, u0, vTop, c};
    corners[3] = Vertex{w, h, 0, u1, vTop, c};
}

void Sprite::draw(Renderer& renderer, const Mat4& modelView) {
    if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const TextureHandle handle = texture_->handle();
    if (handle == 0) return;  // stale: made for another device
    Vertex corners[4];
    quadCorners(corners);
    renderer.drawQuad(modelView, handle, blend_, corners);
}

}  // namespace engine
