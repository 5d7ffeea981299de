// Gesture recognition of XTLayer: swipe, long tap and the tap window.
#include "kit/XTLayer.h"

#include <cmath>
#include <cstdint>

#include "engine/clock.h"
#include "engine/director.h"

using engine::TouchSet;
using engine::Vec2;

int XTLayer::millisecondNow() {
    const engine::Clock::TimeOfDay now = engine::Clock::shared().timeOfDay();
    const std::int64_t ms = now.seconds * 1000 + now.microseconds / 1000;
    // Modulo 2^32, then read as signed (well defined since C++20).
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

TouchSet XTLayer::xtAllTouchextromSet(const TouchSet& touches) { return TouchSet(touches.begin(), touches.end()); }

Vec2 XTLayer::firstTouchPoint(const TouchSet& touches) const {
    const TouchSet all = xtAllTouchextromSet(touches);
    return convertToNodeSpace(all.front()->location());
}

// Milliseconds from `since` to `now` across a wrap of the 32-bit clock.
static int millisecondsBetween(int since, int now) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(since));
}

void XTLayer::touchesBegan(const TouchSet& touches) {
    if (touches.empty()) return;
    const Vec2 point = firstTouchPoint(touches);
    moved_ = false;
    beginTime_ = millisecondNow();
    beginPoint_ = point;
    startPoint_ = point;
    xtTouchesBegan(point);
    xtTouchesBegan(touches);
}

void XTLayer::touchesMoved(const TouchSet& touches) {
    if (touches.empty()) return;
    const Vec2 point = firstTouchPoint(touches);
    moved_ = true;
    currentPoint_ = point;
    xtTouchesMoved(point);
    xtTouchesMoved(touches);
}

void XTLayer::touchesEnded(const TouchSet& touches) {
    if (touches.empty()) return;
    const int elapsed = millisecondsBetween(beginTime_, millisecondNow());
    endPoint_ = firstTouchPoint(touches);

    const float dx = beginPoint_.x - endPoint_.x;
    const float dy = beginPoint_.y - endPoint_.y;
    const float adx = std::fabs(dx);
    const float ady = std::fabs(dy);
    const engine::Size win = engine::Director::shared().winSize();
    // "More than 30 % of the window" compared as products, so that a drag of
    // exactly 30 % is no swipe whatever the rounding of a division.
    const bool quick = static_cast<float>(elapsed) < swipeMaxTime_;
    const bool farAcross = adx * 100.0f > swipeMinDistance_ * win.width;
    const bool farUp = ady * 100.0f > swipeMinDistance_ * win.height;

    // A press and release in the same frame took no time on the game clock:
    // the speed counts at least a millisecond, so it stays a finite number.
    const double speedTime = elapsed < 1 ? 1.0 : static_cast<double>(elapsed);

    if (adx > ady && farAcross && quick) {
        swipeDirection_ = dx < 0 ? SwipeRight : SwipeLeft;
        xtSwipeGesture(swipeDirection_, adx, static_cast<float>(static_cast<double>(adx) / speedTime));
    } else if (adx < ady && farUp && quick) {
        swipeDirection_ = dy < 0 ? SwipeUp : SwipeDown;
        xtSwipeGesture(swipeDirection_, ady, static_cast<float>(static_cast<double>(ady) / speedTime));
    } else if (static_cast<float>(elapsed) >= longTapTime_) {
        xtLongTapGesture(endPoint_);
    } else {
        if (tapCount_ == 0) {
            beginTime_ = millisecondNow();
            schedule(engine::HandlerKey::of(&XTLayer::tapHandler), [this](float dt) { tapHandler(dt); },
                     doubleTapTime_ / 1000.0f, 1, 0);
        }
        ++tapCount_;
    }

    xtTouchesEnded(endPoint_);
    xtTouchesEnded(touches);
}

// A cancelled touch (the game went to the background, the system took the
// gesture) is a finger lifted where it was: the scene puts down what it held.
void XTLayer::touchesCancelled(const TouchSet& touches) { touchesEnded(touches); }

void XTLayer::tapHandler(float dt) {
    (void)dt;
    unschedule(engine::HandlerKey::of(&XTLayer::tapHandler));
    const int count = tapCount_;
    tapCount_ = 0;
    if (count == 1) {
        if (!moved_) xtTapGesture(endPoint_);
    } else if (count == 2) {
        xtDoubleTapGesture(endPoint_);
    }
}
