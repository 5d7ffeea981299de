// The mud layer: snapshot, stamps, and drawing them again after a lost surface.
#include "scenes/legcare/MudLayer.h"

#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/sprite.h"

namespace {
// Posted when the game is back after its GL surface was made again.
constexpr const char* kForeground = "event_come_to_foreground";
}  // namespace

MudLayer::MudLayer(engine::Node* parent, int zOrder, engine::Sprite* brush) : brush_(brush) {
    const engine::Size win = engine::Director::shared().winSize();
    texture_ = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!texture_) return;  // logged by the engine; the scene goes on without mud
    texture_->retain();
    texture_->setPosition(win.width / 2, win.height / 2);
    // Scrubbing leaves colours at full strength where the alpha was lowered,
    // so the contents are straight alpha, not premultiplied.
    texture_->sprite()->setBlendFunc(engine::BlendFunc::straightAlpha());
    if (parent) parent->addChild(texture_, zOrder);
    engine::NotificationCenter::shared().addObserver(this, kForeground, [this](engine::Ref*) { restore(); });
}

MudLayer::~MudLayer() {
    endStroke();
    engine::NotificationCenter::shared().removeObserver(this);
    if (texture_) texture_->release();
}

void MudLayer::reset(const std::vector<engine::Node*>& pictures) {
    endStroke();
    pictures_ = pictures;
    stamps_.clear();
    clearedAway_ = false;
    if (!texture_) return;
    texture_->beginWithClear(0, 0, 0, 1);
    for (engine::Node* picture : pictures_) texture_->drawNode(picture);
    texture_->end();
}

void MudLayer::beginStroke() {
    if (!texture_ || inStroke_) return;
    inStroke_ = true;
    texture_->begin();
    // Only the alpha is punched: the colours stay, so the texture holds straight alpha.
    engine::Director::shared().renderer().setColorMask(engine::ColorMask::alphaOnly());
}

void MudLayer::endStroke() {
    if (!inStroke_) return;
    inStroke_ = false;
    engine::Director::shared().renderer().setColorMask(engine::ColorMask::all());
    texture_->end();
}

void MudLayer::drawStamp() {
    if (!texture_ || !brush_) return;
    const bool alone = !inStroke_;
    if (alone) beginStroke();
    texture_->drawNode(brush_);
    if (alone) endStroke();
}

void MudLayer::stamp() {
    if (!brush_ || clearedAway_) return;
    stamps_.push_back({brush_->position(), brush_->rotation()});
    drawStamp();
}

void MudLayer::clearAway() {
    endStroke();
    clearedAway_ = true;
    stamps_.clear();
    if (texture_) texture_->clear(0, 0, 0, 0);
}

void MudLayer::restore() {
    if (!texture_) return;
    if (clearedAway_) {
        texture_->clear(0, 0, 0, 0);
        return;
    }
    const std::vector<Stamp> stamps = stamps_;
    reset(pictures_);
    if (!brush_) return;
    const engine::Vec2 position = brush_->position();
    const float rotation = brush_->rotation();
    beginStroke();
    for (const Stamp& s : stamps) {
        brush_->setPosition(s.position);
        brush_->setRotation(s.rotation);
        drawStamp();
    }
    endStroke();
    stamps_ = stamps;
    brush_->setPosition(position);
    brush_->setRotation(rotation);
}
