// The still room: the pictures drawn once into a frame-sized texture, and the
// quad that shows it while the scene stands in place.
#include "scenes/legcare/StillRoom.h"

#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "kit/KivImage.h"

namespace {
// Posted when the game is back after its GL surface was made again.
constexpr const char* kForeground = "event_come_to_foreground";

bool atIdentity(const engine::AffineTransform& t) {
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.tx == 0 && t.ty == 0;
}
}  // namespace

// The texture's quad, drawn only while the room shows.
class StillRoom::Backdrop : public engine::Sprite {
public:
    explicit Backdrop(const StillRoom& room) : room_(room) {}
    void draw(engine::Renderer& renderer, const engine::Mat4& modelView) override {
        if (room_.shows() && !room_.hiddenOver()) Sprite::draw(renderer, modelView);
    }

private:
    const StillRoom& room_;
};

StillRoom::StillRoom(engine::Node* parent, int zOrder) : parent_(parent) {
    engine::Director& director = engine::Director::shared();
    const engine::Size frame = director.frameSize(), win = director.winSize();
    if (!parent_ || frame.width <= 0 || frame.height <= 0 || win.width <= 0 || win.height <= 0) return;
    texture_ = engine::RenderTexture::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!texture_) return;  // logged by the engine; the pictures are drawn themselves
    texture_->retain();
    backdrop_ = new Backdrop(*this);
    backdrop_->setTexture(texture_->texture());
    backdrop_->setFlipY(true);  // the texture's rows are stored as drawn, bottom row first
    // One texel a frame pixel.
    backdrop_->setScaleX(win.width / frame.width);
    backdrop_->setScaleY(win.height / frame.height);
    backdrop_->setPosition(win.width / 2, win.height / 2);
    parent_->addChild(backdrop_, zOrder);
    backdrop_->release();
    engine::NotificationCenter::shared().addObserver(this, kForeground, [this](engine::Ref*) { draw(); });
}

StillRoom::~StillRoom() {
    engine::NotificationCenter::shared().removeObserver(this);
    uncover();
    if (texture_) texture_->release();
}

void StillRoom::uncover() {
    for (KivImage* picture : pictures_) {
        if (picture->fetchCover() == this) picture->applyCover(nullptr);
    }
}

void StillRoom::capture(const std::vector<KivImage*>& pictures) {
    uncover();
    pictures_ = pictures;
    draw();
    for (KivImage* picture : pictures_) picture->applyCover(this);
}

void StillRoom::draw() {
    if (!texture_ || pictures_.empty()) return;
    engine::Director& director = engine::Director::shared();
    const engine::Size frame = director.frameSize(), win = director.winSize();
    // Window points to frame pixels, as the frame itself is drawn.
    const engine::Mat4 toPixels = engine::Mat4::fromAffine(
        engine::AffineTransform::identity().scaled(frame.width / win.width, frame.height / win.height));
    texture_->beginWithClear(0, 0, 0, 0);
    for (KivImage* picture : pictures_) {
        picture->applyCover(nullptr);
        picture->visit(director.renderer(), toPixels);
        picture->applyCover(this);
    }
    texture_->end();
    // Over an opaque picture that fills the window the room is opaque too.
    const bool opaque = kivCoversWindow(pictures_.front());
    if (backdrop_)
        backdrop_->setBlendFunc(opaque ? engine::BlendFunc::opaque() : engine::BlendFunc::premultiplied());
}

void StillRoom::drawPictures(bool themselves) { themselves_ = themselves; }

void StillRoom::hideUnder(const KivCover* over) { over_ = over; }

bool StillRoom::hiddenOver() const {
    const engine::Size win = engine::Director::shared().winSize();
    return over_ && over_->hidesBox(engine::Rect(0, 0, win.width, win.height));
}

bool StillRoom::shows() const {
    return backdrop_ && !pictures_.empty() && !themselves_ && backdrop_->isVisible() &&
           atIdentity(parent_->nodeToWorldTransform());
}

bool StillRoom::hidesBox(const engine::Rect&) const { return shows(); }
