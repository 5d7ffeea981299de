#include "kit/KivImage.h"

#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "kit/KivByte.h"
#include "kit/KivCover.h"

namespace {

// Reads the texture's size, so callers must rule out null first.
engine::Rect wholeOf(const engine::Texture2D* texture) {
    const engine::Size size = texture->contentSize();
    return engine::Rect(0, 0, size.width, size.height);
}

}  // namespace

KivImage* KivImage::create() { return engine::makeAutoreleased<KivImage>(); }

KivImage* KivImage::createWithFile(const std::string& file) {
    KivImage* image = create();
    if (engine::Texture2D* texture = engine::TextureCache::shared().addImage(file)) {
        // Skipped when loading fails, which leaves the sprite empty but usable.
        image->initWithTexture(texture, wholeOf(texture));
    }
    return image;
}

KivImage* KivImage::imageAdd(engine::Node* parent, const std::string& file, float x, float y) {
    // No null test is needed, since a missing file still yields a sprite.
    KivImage* image = createWithFile(file);
    image->setPosition(x, y);
    if (parent) parent->addChild(image);
    return image;
}

KivImage* KivImage::imageAdd(engine::Node* parent, const std::string& file) {
    KivImage* image = createWithFile(file);
    if (parent) parent->addChild(image);
    return image;
}

KivImage* KivImage::imageAdd(const std::string& file) { return createWithFile(file); }

KivImage* KivImage::imageAddWithSpriteFrameName(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) engine::logError("Invalid spriteFrameName: %s", name.c_str());
    // A null frame goes on after the log; the callee turns it into a null result.
    return imageAddWithSpriteFrame(frame);
}

KivImage* KivImage::imageAddWithSpriteFrame(engine::SpriteFrame* frame) {
    // A frame without a texture is refused too, before any sprite is made.
    if (!frame || !frame->texture()) return nullptr;
    KivImage* image = create();
    image->setSpriteFrame(frame);
    return image;
}

void KivImage::imageChange(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(file);
    if (!texture) return;  // the cache has logged the name; keep what shows
    // The new picture may differ in size from the old one: show all of it.
    initWithTexture(texture, wholeOf(texture));
}

void KivImage::applyPosition(const engine::Node* other) {
    if (other) setPosition(other->position());
}

void KivImage::applyAlpha(float opacity) { setOpacity(kiv_byte::from(opacity)); }

void KivImage::applyColor(int r, int g, int b) {
    // Components are clamped one by one, so (300, -5, 128) becomes (255, 0, 128).
    setColor(engine::Color3B{kiv_byte::from(r), kiv_byte::from(g), kiv_byte::from(b)});
}

bool KivImage::drawsNothing() const {
    // Scaled to nothing on an axis: no area to shade (the scene's bubbles and
    // drops wait so until they pop up).
    if (scaleX() == 0 || scaleY() == 0) return true;
    if (opacity() != 0) return false;
    // Fully faded: a source of zero alpha leaves what is under it under the
    // alpha blends (and adds nothing under the additive one).
    const engine::BlendFunc b = blendFunc();
    return b == engine::BlendFunc::premultiplied() || b == engine::BlendFunc::straightAlpha() ||
           b == engine::BlendFunc::additive();
}

void KivImage::draw(engine::Renderer& renderer, const engine::Mat4& modelView) {
    if (drawsNothing()) return;
    if (cover_ && cover_->hidesPicture(*this)) return;
    Sprite::draw(renderer, modelView);
}
