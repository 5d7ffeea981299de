// Sprite frames: a texture and a rectangle in it.
#include "engine/sprite_frame.h"

#include "engine/texture.h"
#include "engine/texture_cache.h"

namespace engine {

// Pairs a texture with a rectangle and keeps one reference on the texture from constructor to
// destructor; both factories return null when there is no texture.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return makeAutoreleased<SpriteFrame>(texture, rect);
}

SpriteFrame* SpriteFrame::createWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (!texture) return nullptr;
    const Size s = texture->contentSize();
    // Covers the whole picture: a content size of 64 by 32 gives Rect(0, 0, 64, 32).
    return create(texture, Rect(0, 0, s.width, s.height));
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect) : texture_(texture), rect_(rect) {
    if (texture_) texture_->retain();
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace engine
