// The design canvas: stamping, clearing, and keeping the painting across a
// re-created surface.
#include "scenes/design/DesignCanvas.h"

#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"

bool DesignCanvas::create(engine::Node* parent, int width, int height, engine::Vec2 centre) {
    engine::RenderTexture* rt = engine::RenderTexture::create(width, height, engine::PixelFormat::RGBA8888);
    if (!rt) {
        engine::logError("Design: no canvas of %d x %d; painting is off", width, height);
        return false;
    }
    rt->setPosition(centre);
    parent->addChild(rt);
    texture_ = rt;
    clear();
    return true;
}

void DesignCanvas::begin() {
    if (texture_) texture_->begin();
}

void DesignCanvas::stamp(engine::Sprite* brush) {
    if (!texture_ || !brush) return;
    texture_->drawNode(brush);
    if (!brush->texture()) return;
    log_.push_back(Stamp{brush->texture(), brush->textureRect(), brush->position(),
                         engine::Vec2(brush->scaleX(), brush->scaleY()), brush->rotation(), brush->isFlipX(),
                         brush->isFlipY(), brush->color(), brush->opacity(), brush->blendFunc()});
}

void DesignCanvas::end() {
    if (!texture_) return;
    texture_->end();
    // One very long stroke must not grow the log without bound.
    if (log_.size() >= kMaxLoggedStamps) keep();
}

void DesignCanvas::clear() {
    if (!texture_) return;
    texture_->clear(0, 0, 0, 0);
    kept_ = engine::Image(texture_->pixelsWide(), texture_->pixelsHigh());
    log_.clear();
}

void DesignCanvas::keep() {
    if (!texture_ || log_.empty() || texture_->isDrawing()) return;
    kept_ = texture_->contents();
    log_.clear();
}

void DesignCanvas::restore() {
    if (!texture_) return;
    if (!texture_->restoreContents(kept_)) {
        engine::logError("Design: the canvas could not be restored");
        return;
    }
    if (log_.empty()) return;
    engine::Sprite* pen = engine::Sprite::create();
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
