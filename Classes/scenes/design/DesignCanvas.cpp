// The design canvas: stamping, clearing, and keeping the painting across a
// re-created surface.
#include "scenes/design/DesignCanvas.h"

#include <cmath>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {
// Tile side in texels (window points): a stroke clears few tiles' worth of
// canvas around it, and the tiles stay a handful of quads.
constexpr int kTileSide = 40;
}  // namespace

// The order matters here: quads_ is built from tiles_, and the closing clear() needs texture_ set,
// because it gives kept_ a blank image of the texture's size. That way restore() has a copy to put
// back even before the first keep().
bool DesignCanvas::create(engine::Node* parent, int width, int height, engine::Vec2 centre) {
    engine::RenderTexture* rt = engine::RenderTexture::create(width, height, engine::PixelFormat::RGBA8888);
    if (!rt) {
        engine::logError("Design: no canvas of %d x %d; painting is off", width, height);
        return false;
    }
    rt->setPosition(centre);
    parent->addChild(rt);
    texture_ = rt;
    tiles_ = KivTiles(width, height, kTileSide, KivTiles::State::Clear);
    quads_.create(rt, tiles_, engine::BlendFunc::premultiplied());
    // The lower left corner comes from the centre: a 768 x 1024 canvas centred on (384, 512)
    // starts at (0, 0).
    bounds_ = engine::Rect(centre.x - width / 2.0f, centre.y - height / 2.0f, static_cast<float>(width),
                           static_cast<float>(height));
    clear();
    return true;
}

void DesignCanvas::begin() {
    if (texture_) texture_->begin();
}

void DesignCanvas::stamp(engine::Sprite* brush) {
    if (!texture_ || !brush) return;
    texture_->drawNode(brush);
    ++stamps_;
    // Where the stamp may have laid paint, in the canvas's texels.
    engine::Rect box = brush->boundingBox();
    // From the parent's points to texels: with bounds_ starting at (10, 0), a box at x = 50 begins
    // at texel 40.
    box.origin = box.origin - bounds_.origin;
    tiles_.paint(box);
    if (!brush->texture()) return;
    // The values are copied because the caller may move or recolour the same brush before its next
    // stamp. The counter above has already gone up, so a brush without a texture is counted but
    // not logged.
    log_.push_back(Stamp{brush->texture(), brush->textureRect(), brush->position(),
                         engine::Vec2(brush->scaleX(), brush->scaleY()), brush->rotation(), brush->isFlipX(),
                         brush->isFlipY(), brush->color(), brush->opacity(), brush->blendFunc()});
}

void DesignCanvas::end() {
    if (!texture_) return;
    texture_->end();
    quads_.show(tiles_, oneQuad_);
    // One very long stroke must not grow the log without bound.
    if (log_.size() >= kMaxLoggedStamps) keep();
}

// Both points are changed in place. With a canvas from 0 to 768 across and a reach of 20, a level
// stroke from x = -500 to x = 100 starts at x = -20.
bool DesignCanvas::clipStroke(engine::Vec2& from, engine::Vec2& to, float reach) const {
    if (!std::isfinite(reach)) return false;
    const engine::Rect box(bounds_.minX() - reach, bounds_.minY() - reach, bounds_.size.width + 2 * reach,
                           bounds_.size.height + 2 * reach);
    return engine::clipSegment(box, from, to);
}

void DesignCanvas::clear() {
    if (!texture_) return;
    texture_->clear(0, 0, 0, 0);
    kept_ = engine::Image(texture_->pixelsWide(), texture_->pixelsHigh());
    // Stamps left in the log would be painted again by the next restore(). stamps_ is not reset,
    // so it stays usable as a running count.
    log_.clear();
    tiles_.setAll(KivTiles::State::Clear);
    quads_.show(tiles_, oneQuad_);
}

void DesignCanvas::drawAsOneQuad(bool whole) {
    oneQuad_ = whole;
    quads_.show(tiles_, oneQuad_);
}

// The pixels are read before the log is dropped; together the two must always cover the whole
// painting.
void DesignCanvas::keep() {
    if (!texture_ || log_.empty() || texture_->isDrawing()) return;
    kept_ = texture_->contents();
    log_.clear();
}

// The copy goes back first and the stamps follow in the order they were laid, as later ones blend
// over earlier ones. tiles_ needs no change, because the same areas are covered again.
void DesignCanvas::restore() {
    if (!texture_) return;
    if (!texture_->restoreContents(kept_)) {
        engine::logError("Design: the canvas could not be restored");
        return;
    }
    if (log_.empty()) return;
    engine::Sprite* pen = engine::Sprite::create();
    // The surface may be restored in the middle of a stroke. A pass that is already open is used
    // and left open for its own end().
    const bool wasDrawing = texture_->isDrawing();
    if (!wasDrawing) texture_->begin();
    for (const Stamp& s : log_) {
        pen->setTexture(s.texture.get());
        pen->setTextureRect(s.rect);
        pen->setPosition(s.position);
        pen->setScaleX(s.scale.x);
        pen->setScaleY(s.scale.y);
        pen->setRotation(s.rotation);
        pen->setFlipX(s.flipX);
        pen->setFlipY(s.flipY);
        pen->setColor(s.color);
        pen->setOpacity(s.opacity);
        pen->setBlendFunc(s.blend);
        texture_->drawNode(pen);
    }
    if (!wasDrawing) texture_->end();
}
