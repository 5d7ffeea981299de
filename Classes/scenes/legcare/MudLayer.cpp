// The mud layer: snapshot, stamps, the tiles it is drawn in, and drawing it
// again after a lost surface.
#include "scenes/legcare/MudLayer.h"

#include "engine/director.h"
#include "engine/image.h"
#include "engine/notification_center.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "kit/KivImage.h"

namespace {
// Posted when the game is back after its GL surface was made again.
constexpr const char* kForeground = "event_come_to_foreground";
// Tile side in texels (window points): small enough that a few strokes clear
// whole tiles, large enough that the tiles stay a handful of quads.
constexpr int kTileSide = 40;

int winWidth() { return static_cast<int>(engine::Director::shared().winSize().width); }
int winHeight() { return static_cast<int>(engine::Director::shared().winSize().height); }
}  // namespace

MudLayer::MudLayer(engine::Node* parent, int zOrder, engine::Sprite* brush)
    : brush_(brush), tiles_(winWidth(), winHeight(), kTileSide, KivTiles::State::Opaque) {
    const engine::Size win = engine::Director::shared().winSize();
    texture_ = engine::RenderTexture::create(winWidth(), winHeight());
    if (!texture_) return;  // logged by the engine; the scene goes on without mud
    texture_->retain();
    texture_->setPosition(win.width / 2, win.height / 2);
    // Scrubbing leaves colours at full strength where the alpha was lowered,
    // so the contents are straight alpha, not premultiplied.
    quads_.create(texture_, tiles_, engine::BlendFunc::straightAlpha());
    if (parent) parent->addChild(texture_, zOrder);
    engine::NotificationCenter::shared().addObserver(this, kForeground, [this](engine::Ref*) { restore(); });
}

MudLayer::~MudLayer() {
    endStroke();
    engine::NotificationCenter::shared().removeObserver(this);
    coverPictures({});
    if (texture_) texture_->release();
}

void MudLayer::coverPictures(const std::vector<KivImage*>& pictures) {
    for (KivImage* picture : covered_) {
        if (picture->fetchCover() == this) picture->applyCover(nullptr);
    }
    covered_ = pictures;
    for (KivImage* picture : covered_) picture->applyCover(this);
}

bool MudLayer::hidesBox(const engine::Rect& box) const {
    if (!texture_ || !texture_->isVisible() || oneQuad_) return false;
    // Past the window's edges nothing shows unless the scene is moved or
    // scaled (sliding in, or making room for an ad): then the texture's edges are seen.
    const engine::AffineTransform t = texture_->nodeToWorldTransform();
    const engine::Size win = engine::Director::shared().winSize();
    const bool fillsWindow =
        t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == win.width / 2 && t.ty == win.height / 2;
    return tiles_.allOpaqueOver(box, fillsWindow);
}

void MudLayer::drawAsOneQuad(bool whole) {
    oneQuad_ = whole;
    showTiles();
}

void MudLayer::showTiles() { quads_.show(tiles_, oneQuad_); }

void MudLayer::reset(const std::vector<engine::Node*>& pictures) {
    endStroke();
    pictures_ = pictures;
    stamps_.clear();
    clearedAway_ = false;
    if (!texture_) return;
    texture_->setVisible(true);
    texture_->beginWithClear(0, 0, 0, 1);
    for (engine::Node* picture : pictures_) {
        // Drawn as they are, whatever hides them in the scene.
        auto* image = dynamic_cast<KivImage*>(picture);
        const KivCover* cover = image ? image->fetchCover() : nullptr;
        if (image) image->applyCover(nullptr);
        texture_->drawNode(picture);
        if (image) image->applyCover(cover);
    }
    texture_->end();
    // Opaque black under every picture stays opaque whatever is blended over it.
    tiles_.setAll(KivTiles::State::Opaque);
    showTiles();
}

void MudLayer::beginStroke() {
    if (!texture_ || inStroke_) return;
    inStroke_ = true;
    strokeStamped_ = false;
    texture_->begin();
    // Only the alpha is punched: the colours stay, so the texture holds straight alpha.
    engine::Director::shared().renderer().setColorMask(engine::ColorMask::alphaOnly());
}

void MudLayer::endStroke() {
    if (!inStroke_) return;
    inStroke_ = false;
    engine::Director::shared().renderer().setColorMask(engine::ColorMask::all());
    texture_->end();
    if (!strokeStamped_) return;
    // Which tiles the stroke cleared (and which it only seemed to reach).
    tiles_.classify(texture_->contents());
    showTiles();
}

void MudLayer::drawStamp() {
    if (!texture_ || !brush_) return;
    const bool alone = !inStroke_;
    if (alone) beginStroke();
    texture_->drawNode(brush_);
    // Until the stroke's end reads the texture back, the tiles it reached are mixed.
    tiles_.erase(brush_->boundingBox());
    strokeStamped_ = true;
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
    coverPictures({});  // nothing under the layer is hidden any more
    if (!texture_) return;
    texture_->clear(0, 0, 0, 0);
    tiles_.setAll(KivTiles::State::Clear);
    // Nothing left to show: a window-sized quad of nothing is not drawn every frame.
    texture_->setVisible(false);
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
