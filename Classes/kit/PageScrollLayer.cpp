// Paged row: page placement, drag, settle rules, per-frame camera eyes, and
// the tap rules of its menu.
#include "kit/PageScrollLayer.h"

#include <cmath>

#include "engine/director.h"
#include "engine/ease.h"
#include "engine/log.h"
#include "engine/move.h"
#include "engine/touch_dispatcher.h"
#include "kit/KivMenuAssert.h"

using engine::Vec2;

namespace {

// The log text names the file as the game always has, not where it now lives.
constexpr const char* kSourceFile = "Classes/PageScrollLayer.cpp";
// Lines the state checks have always reported.
constexpr int kMovedLine = 313;
constexpr int kEndedLine = 262;
constexpr int kCancelledLine = 298;

constexpr float kTapSlack = 15;  // points a tap may drift and still fire
constexpr float kPageSeconds = 0.3f;
// Layout on a 1024-wide reference: page width is the window less 100 units,
// eyes stand 150 units out and 462 units apart.
constexpr float kReferenceWidth = 1024;
constexpr float kPageMargin = 100;
constexpr float kEyeDistance = 150;
constexpr float kEyeSpacing = 462;
// Taps that drifted must end inside this band of the window (reference units).
constexpr float kTapBandLow = 311;
// Both limits are compared with the release x and are exclusive. They scale with the window: on
// one 2048 wide the band runs from 622 to 1536.
constexpr float kTapBandHigh = 768;

}  // namespace

// --- KivScrollingMenuNew --------------------------------------------------------

KivScrollingMenuNew* KivScrollingMenuNew::create() { return createWithArray({}); }

KivScrollingMenuNew* KivScrollingMenuNew::createWithItems(engine::MenuItem* first, va_list rest) {
    if (!first) return createWithArray(std::vector<engine::MenuItem*>{});
    return createWithArray(kivItemsOfList(first, rest));
}

KivScrollingMenuNew* KivScrollingMenuNew::createWithArray(engine::Array* items) {
    return createWithArray(kivItemsOf(items, "KivScrollingMenuNew::createWithArray"));
}

KivScrollingMenuNew* KivScrollingMenuNew::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return kivMenuOf<KivScrollingMenuNew>(items);
}

bool KivScrollingMenuNew::touchBegan(engine::Touch* touch) {
    touchPoint_ = touch->location();
    // dragX_ is not reset here, so until the first move it still holds the last x of an earlier
    // touch.
    pressX_ = touchPoint_.x;
    return Menu::touchBegan(touch);
}

void KivScrollingMenuNew::touchMoved(engine::Touch* touch) {
    touchPoint_ = touch->location();
    dragX_ = touchPoint_.x;
    if (state_ != State::Tracking) {
        kivMenuAssertFailed(kMenuMovedInvalidState, kSourceFile, "ccTouchMoved", kMovedLine);
    }
    select(itemForTouch(touch));
}

void KivScrollingMenuNew::touchEnded(engine::Touch* touch) {
    winSize_ = engine::Director::shared().winSize();
    touchPoint_ = touch->location();
    releaseX_ = touchPoint_.x;
    if (state_ != State::Tracking) {
        kivMenuAssertFailed(kMenuEndedInvalidState, kSourceFile, "ccTouchEnded", kEndedLine);
    }
    engine::RefPtr<KivScrollingMenuNew> keep(this);  // the item's handler may take the menu away
    // The item is held in a local reference and the menu put back to Waiting before activate()
    // runs, so the handler finds the menu ready for a new touch.
    engine::RefPtr<engine::MenuItem> item = selectedItem_;
    selectedItem_.reset();
    state_ = State::Waiting;
    if (!item) return;
    item->unselected();

    const float b = pressX_, m = dragX_, e = releaseX_;
    const float u = winSize_.width / kReferenceWidth;
    const bool inBand = e > kTapBandLow * u && e < kTapBandHigh * u;
    // The side of the press on which the last move lies picks the slack test; an m equal to b
    // fires with no slack or band check. On a 1024-wide window, b = 500, m = 510, e = 512 fires
    // (12 < 15, inside 311..768), while e = 516 does not. A still tap inside the band fires
    // whatever dragX_ was left from before, since e - b is 0.
    const bool fire = (m > b && e - b < kTapSlack && inBand) || (m < b && (e == b || b - e < kTapSlack) && inBand) ||
                      m == b;
    if (fire) item->activate();
}

void KivScrollingMenuNew::touchCancelled(engine::Touch* touch) {
    touchPoint_ = touch->location();
    if (state_ != State::Tracking) {
        kivMenuAssertFailed(kMenuCancelledInvalidState, kSourceFile, "ccTouchCancelled", kCancelledLine);
    }
    endTracking();
}

// Drops the highlight without activating the item; unselected() must come before the reset, which
// lets go of the pointer.
void KivScrollingMenuNew::endTracking() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    state_ = State::Waiting;
}

// --- PageScrollLayer ------------------------------------------------------------

PageScrollLayer* PageScrollLayer::create(engine::Array* items, engine::Rect touchArea) {
    return create(kivItemsOf(items, "PageScrollLayer::create"), touchArea);
}

PageScrollLayer* PageScrollLayer::create(const std::vector<engine::MenuItem*>& items, engine::Rect touchArea) {
    auto* layer = new PageScrollLayer();
    if (!layer->init(items, touchArea)) {
        // The new object's only reference is given up here, so a refused layer is destroyed at
        // once.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PageScrollLayer::init(const std::vector<engine::MenuItem*>& items, engine::Rect touchArea) {
    // pages_ is a fixed array, so the size is checked before anything is stored. Null entries
    // count towards the limit here although they never become pages.
    if (items.size() > static_cast<std::size_t>(kMaxPages)) {
        engine::logError("PageScrollLayer: %zu pages given, at most %d fit", items.size(), kMaxPages);
        return false;
    }
    currentPage_ = 1;
    winSize_ = engine::Director::shared().winSize();
    touchArea_ = touchArea;
    // Truncated to whole points: a 1024-wide window gives 924, a 2048-wide one 1848.
    pageWidth_ = static_cast<int>(winSize_.width - winSize_.width / kReferenceWidth * kPageMargin);

    std::vector<engine::MenuItem*> row;
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::MenuItem* item = items[i];
        if (!item) continue;  // a hole in the list is not a page
        // The index counts accepted items, not list positions, so pages_ has no gaps and update()
        // can use every entry below pageCount_. With items A, null, B, B becomes page index 1.
        const int index = static_cast<int>(row.size());
        pages_[index] = engine::RefPtr<engine::Node>(item);
        // Half a page width apart, in unsigned integers as the row has always been laid out.
        const unsigned x = static_cast<unsigned>(index) * static_cast<unsigned>(pageWidth_) / 2u;
        // With a page width of 924 the pages stand at 0, 462 and 924. Multiplying before halving
        // matches the rounding in moveToPage, so a settled row's offset cancels its page's x
        // exactly.
        item->setPosition(static_cast<float>(x), 0);
        row.push_back(item);
    }
    menu_ = KivScrollingMenuNew::createWithArray(row);
    addChild(menu_);
    pageCount_ = static_cast<int>(row.size());
    scheduleUpdate();
    setTouchEnabled(true);
    return true;
}

void PageScrollLayer::update(float dt) {
    (void)dt;
    const float u = winSize_.width / kReferenceWidth;
    float offset = 0;
    for (int i = 0; i < pageCount_; ++i) {
        pages_[i]->camera().setEye(position().x + offset, 0, kEyeDistance * u);
        // Truncating at each step keeps the eyes on whole points like the pages. On a 1000-wide
        // window the step is about 451.17, giving offsets 0, 451, 902, the same as the page
        // positions there.
        offset = std::trunc(offset + kEyeSpacing * u);
    }
}

void PageScrollLayer::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, false);
}

bool PageScrollLayer::touchBegan(engine::Touch* touch) {
    // Measured in the parent's space because the layer itself moves during the drag; its own space
    // would shift under the finger.
    const Vec2 p = parent() ? parent()->convertToNodeSpace(touch->location()) : touch->location();
    if (touchArea_.containsPoint(p)) {
        dragState_ = 1;
        dragStartX_ = static_cast<int>(p.x);
    }
    // Claimed even outside the area, so touchEnded still arrives for such a touch; only dragState_
    // tells whether the row follows it.
    return true;
}

void PageScrollLayer::touchMoved(engine::Touch* touch) {
    if (dragState_ != 1) return;
    const Vec2 p = parent() ? parent()->convertToNodeSpace(touch->location()) : touch->location();
    // Where the current page rests: page 2 of width 924 gives -462. Each move sets the position
    // from this rest plus the whole drag, so moves do not add up; a finger 50 points left of its
    // start puts the row at -512.
    const int rest = pageWidth_ * (1 - currentPage_) / 2;
    setPosition(static_cast<float>(rest) + (p.x - static_cast<float>(dragStartX_)), 0);
}

void PageScrollLayer::touchEnded(engine::Touch* touch) {
    const Vec2 p = parent() ? parent()->convertToNodeSpace(touch->location()) : touch->location();
    engine::log("X==%f ,%f", p.x, p.y);
    if (dragState_ != 1) {
        dragState_ = 2;
        return;
    }
    const int d = static_cast<int>(p.x) - dragStartX_;
    const int sixth = pageWidth_ / 6;
    // Both comparisons are strict: with a width of 924 the sixth is 154, so a drag of -155 goes on
    // to the next page and -154 returns. The page checks keep the row from leaving its first or
    // last page.
    if (d < -sixth && currentPage_ < pageCount_) moveToNextPage();
    else if (d > sixth && currentPage_ > 1) moveToPreviousPage();
    else moveToPage(currentPage_);
    dragState_ = 2;
}

void PageScrollLayer::touchCancelled(engine::Touch* touch) {
    (void)touch;
    // A touch that began outside the area never moved the row, so there is nothing to settle.
    if (dragState_ == 1) moveToPage(currentPage_);
    dragState_ = 2;
}

void PageScrollLayer::slideTo(float x) {
    // The plain bounce wrapper: linear timing.
    runAction(engine::Ease::create(engine::Move::createTo(kPageSeconds, Vec2(x, 0)), engine::EaseType::Bounce));
}

void PageScrollLayer::moveToPage(int page) {
    // Page 3 of width 924 slides to -924. The page number is not clamped, so callers pass 1 to
    // pageCount_.
    slideTo(static_cast<float>(pageWidth_ * (page - 1) / -2));
    // Changed as the slide starts, not when it ends, so a drag begun meanwhile already counts from
    // the new page.
    currentPage_ = page;
}

void PageScrollLayer::moveToNextPage() {
    // Uses the page number before it is raised: from page 2 of width 924 the target is -924, the
    // rest of page 3. The upper bound is checked in touchEnded, not here.
    slideTo(static_cast<float>(currentPage_ * pageWidth_ / -2));
    currentPage_ += 1;
}

void PageScrollLayer::moveToPreviousPage() {
    // Also worked out before the number changes: from page 3 of width 924 the target is -462, the
    // rest of page 2.
    slideTo(static_cast<float>(pageWidth_ * (currentPage_ - 2) / -2));
    currentPage_ -= 1;
}
