// The design canvas: stamping, clearing, and keeping the painting across a
// re-created surface.
#include "scenes/design/DesignCanvas.h"

#include <algorithm>
#include <cmath>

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

bool DesignCanvas::clipStroke(engine::Vec2& from, engine::Vec2& to, float reach) const {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y) ||
        !std::isfinite(reach))
        return false;
    // Liang-Barsky: the part of from + t (to - from), t in [0, 1], inside the box.
    const float left = bounds_.origin.x - reach, right = bounds_.origin.x + bounds_.size.width + reach;
    const float bottom = bounds_.origin.y - reach, top = bounds_.origin.y + bounds_.size.height + reach;
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(from.x) - left, double(right) - from.x, double(from.y) - bottom, double(top) - from.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;  // parallel to this edge and beyond it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // A move within reach stays exactly as it was.
    const engine::Vec2 start = from;
    if (t1 < 1) to = engine::Vec2(static_cast<float>(start.x + t1 * dx), static_cast<float>(start.y + t1 * dy));
    if (t0 > 0) from = engine::Vec2(static_cast<float>(start.x + t0 * dx), static_cast<float>(start.y + t0 * dy));
    return true;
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
