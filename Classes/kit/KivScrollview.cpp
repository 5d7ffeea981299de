// Drag strips: band, drag, fling and snap rules, and the tap-only strip menu.
#include "kit/KivScrollview.h"

#include "engine/director.h"
#include "engine/ease.h"
#include "engine/move.h"
#include "engine/touch_dispatcher.h"
#include "kit/KivMenuAssert.h"
#include "shell/Globals.h"

using engine::Vec2;

namespace {

// The log text names the file as the game always has, not where it now lives.
constexpr const char* kSourceFile = "Classes/KivScrollview.cpp";
// Lines the state checks have always reported.
constexpr int kMovedLine = 589;
constexpr int kEndedLine = 530;
constexpr int kCancelledLine = 572;

// A release within this many points of the press still counts as a tap.
constexpr float kTapSlack = 15;
// A last drag step beyond this (points per move event) is carried on by a fling.
constexpr float kFlingStep = 10;
constexpr float kFlingFactor = 3;
constexpr float kFlingSeconds = 0.2f;
constexpr float kPageSeconds = 0.1f;
constexpr float kResetSeconds = 0.001f;
// Items are drawn at the window-to-reference scale of the 768 x 1024 canvas.
constexpr float kReferenceWidth = 768;
constexpr float kReferenceHeight = 1024;

}  // namespace

// --- KivScrollingMenu -----------------------------------------------------------

KivScrollingMenu* KivScrollingMenu::createWithItems(engine::MenuItem* first, va_list rest) {
    if (!first) return createWithArray(std::vector<engine::MenuItem*>{});
    return createWithArray(kivItemsOfList(first, rest));
}

KivScrollingMenu* KivScrollingMenu::createWithArray(engine::Array* items) {
    return createWithArray(kivItemsOf(items, "KivScrollingMenu::createWithArray"));
}

KivScrollingMenu* KivScrollingMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return kivMenuOf<KivScrollingMenu>(items);
}

bool KivScrollingMenu::touchBegan(engine::Touch* touch) {
    touchPoint_ = touch->location();
    pressX_ = touchPoint_.x;
    scroolTuch = 0;
    return Menu::touchBegan(touch);
}

void KivScrollingMenu::touchMoved(engine::Touch* touch) {
    touchPoint_ = touch->location();
    dragX_ = touchPoint_.x;
    scroolTuch = 1;
    if (state_ != State::Tracking) {
        kivMenuAssertFailed(kMenuMovedInvalidState, kSourceFile, "ccTouchMoved", kMovedLine);
    }
    select(itemForTouch(touch));
}

void KivScrollingMenu::touchEnded(engine::Touch* touch) {
    touchPoint_ = touch->location();
    releaseX_ = touchPoint_.x;
    engine::RefPtr<KivScrollingMenu> keep(this);  // the item's handler may take the menu away
    engine::RefPtr<engine::MenuItem> item = selectedItem_;
    if (item) item->unselected();
    if (scroolTuch == 0) {
        if (state_ != State::Tracking) {
            kivMenuAssertFailed(kMenuEndedInvalidState, kSourceFile, "ccTouchEnded", kEndedLine);
        }
        const float b = pressX_, m = dragX_, e = releaseX_;
        const bool tap = (m > b && e - b < kTapSlack) || (m < b && (e == b || b - e < kTapSlack)) || m == b;
        if (item && tap) {
            // Where the finger was, for the handler to place what it makes.
            getposX = touchPoint_.x;
            getposY = touchPoint_.y;
            selectedItem_.reset();
            state_ = State::Waiting;
            item->activate();
            return;
        }
    }
    selectedItem_.reset();
    state_ = State::Waiting;
}

void KivScrollingMenu::touchCancelled(engine::Touch* touch) {
    touchPoint_ = touch->location();
    if (state_ != State::Tracking) {
        kivMenuAssertFailed(kMenuCancelledInvalidState, kSourceFile, "ccTouchCancelled", kCancelledLine);
    }
    endTracking();
}

void KivScrollingMenu::unregisterWithTouchDispatcher() {
    if (state_ == State::Tracking) endTracking();
    Menu::unregisterWithTouchDispatcher();
}

void KivScrollingMenu::endTracking() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    state_ = State::Waiting;
}

// --- KivScroll ------------------------------------------------------------------

KivScroll* KivScroll::create(engine::Array* items, int padding, Vec2 position, SlideDirection1 direction) {
    return create(kivItemsOf(items, "KivScroll::create"), padding, position, direction);
}

KivScroll* KivScroll::create(const std::vector<engine::MenuItem*>& items, int padding, Vec2 position,
                             SlideDirection1 direction) {
    auto* strip = new KivScroll();
    if (!strip->init(items, padding, position, direction)) {
        strip->release();
        return nullptr;
    }
    strip->autorelease();
    return strip;
}

bool KivScroll::init(const std::vector<engine::MenuItem*>& items, int padding, Vec2 position,
                     SlideDirection1 direction) {
    stripPosition_ = position;
    direction_ = direction;
    padding_ = static_cast<float>(padding);
    scrollingOff_ = false;

    const engine::Size win = engine::Director::shared().winSize();
    std::vector<engine::MenuItem*> strip;
    for (engine::MenuItem* item : items) {
        if (!item) continue;
        // Every item is expected to have the same size; the last one's is kept.
        itemWidth_ = item->contentSize().width * win.width / kReferenceWidth;
        itemHeight_ = item->contentSize().height * win.height / kReferenceHeight;
        strip.push_back(item);
    }
    count_ = static_cast<float>(strip.size());
    menu_ = KivScrollingMenu::createWithArray(strip);

    if (direction_ == SlideHorizontal) {
        horizontalHalfSpan_ = (count_ * itemWidth_ + padding_ * count_) / 2;
        menu_->alignItemsHorizontallyWithPadding(padding_);
        menu_->setPosition(horizontalHalfSpan_, stripPosition_.y);
        addChild(menu_.get());
    } else if (direction_ == SlideVertical) {
        verticalHalfSpan_ = (count_ * itemHeight_ + padding_ * count_) / 2;
        menu_->alignItemsVerticallyWithPadding(padding_);
        menu_->setPosition(stripPosition_.x, win.height - verticalHalfSpan_);
        addChild(menu_.get());
    }
    // Any other direction: the menu is built but not added (an empty strip).
    setTouchEnabled(true);
    return true;
}

void KivScroll::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, false);
}

Vec2 KivScroll::startPosition() const {
    const engine::Size win = engine::Director::shared().winSize();
    if (direction_ == SlideHorizontal) return {horizontalHalfSpan_, stripPosition_.y};
    return {stripPosition_.x, win.height - verticalHalfSpan_};
}

Vec2 KivScroll::endPosition() const {
    const engine::Size win = engine::Director::shared().winSize();
    if (direction_ == SlideHorizontal) return {win.width - horizontalHalfSpan_, stripPosition_.y};
    return {stripPosition_.x, verticalHalfSpan_};
}

void KivScroll::moveMenuTo(float duration, Vec2 target) {
    // The plain bounce wrapper: linear timing.
    menu_->runAction(engine::Ease::create(engine::Move::createTo(duration, target), engine::EaseType::Bounce));
}

void KivScroll::moveToNextPage() { moveMenuTo(kPageSeconds, endPosition()); }
void KivScroll::moveToPreviousPage() { moveMenuTo(kPageSeconds, startPosition()); }
void KivScroll::resetPosition() {
    // A fling or page move still under way would carry the strip on from its
    // start once the reset is done.
    menu_->stopAllActions();
    moveMenuTo(kResetSeconds, startPosition());
}

void KivScroll::applyHidden(bool hidden) { menu_->setVisible(!hidden); }

void KivScroll::touchOff(bool off) {
    menu_->setTouchEnabled(!off);
    touchOff_ = off;
}

void KivScroll::offScrolling(bool off) { scrollingOff_ = off; }

void KivScroll::updateBand(bool release) {
    if (direction_ == SlideHorizontal) {
        bandLow_ = stripPosition_.y - itemHeight_ / 2;
        bandHigh_ = stripPosition_.y + itemHeight_ / 2;
    } else {
        const float half = release ? itemWidth_ : itemWidth_ / 2;
        bandLow_ = stripPosition_.x - half;
        bandHigh_ = stripPosition_.x + half;
    }
}

bool KivScroll::insideBand(Vec2 p) const {
    const float across = direction_ == SlideHorizontal ? p.y : p.x;
    return across > bandLow_ && across < bandHigh_;
}

bool KivScroll::touchBegan(engine::Touch* touch) {
    updateBand(false);
    const Vec2 p = touch->location();
    scroolTuch = 0;
    if (insideBand(p)) inBand_ = true;
    previousTouch_ = p;
    return true;
}

void KivScroll::touchMoved(engine::Touch* touch) {
    updateBand(false);
    if (touchOff_ || !inBand_ || scrollingOff_) return;
    const Vec2 p = touch->location();
    lastStep_ = previousTouch_ - p;
    if (!insideBand(p)) return;
    const Vec2 at = menu_->position();
    if (direction_ == SlideHorizontal) menu_->setPosition(at.x + (p.x - previousTouch_.x), at.y);
    else menu_->setPosition(at.x, at.y + (p.y - previousTouch_.y));
    previousTouch_ = p;
}

void KivScroll::touchEnded(engine::Touch* touch) {
    updateBand(true);
    if (!scrollingOff_) {
        const engine::Size win = engine::Director::shared().winSize();
        const Vec2 at = menu_->position();
        const bool inside = insideBand(touch->location());
        if (direction_ == SlideHorizontal) {
            if (at.x > horizontalHalfSpan_) {
                moveToPreviousPage();
            } else if (at.x < win.width - horizontalHalfSpan_) {
                moveToNextPage();
            } else if (inside && (lastStep_.x > kFlingStep || lastStep_.x < -kFlingStep)) {
                menu_->runAction(engine::Ease::create(
                    engine::Move::createTo(kFlingSeconds, Vec2(at.x - kFlingFactor * lastStep_.x, at.y)),
                    engine::EaseType::BackOut));
            }
        } else if (direction_ == SlideVertical) {
            if (at.y > verticalHalfSpan_) {
                moveToNextPage();
            } else if (at.y < win.height - verticalHalfSpan_) {
                moveToPreviousPage();
            } else if (inside && (lastStep_.y > kFlingStep || lastStep_.y < -kFlingStep)) {
                menu_->runAction(engine::Ease::create(
                    engine::Move::createTo(kFlingSeconds, Vec2(at.x, at.y - kFlingFactor * lastStep_.y)),
                    engine::EaseType::BackOut));
            }
        }
    }
    lastStep_ = Vec2();
    inBand_ = false;
}

void KivScroll::touchCancelled(engine::Touch* touch) {
    (void)touch;
    // A cancelled drag neither snaps nor flings, but must not leave the band
    // flag set for the next press.
    lastStep_ = Vec2();
    inBand_ = false;
}
