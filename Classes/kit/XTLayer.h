// XTLayer: a layer base that turns multi-touch events into taps, double taps,
// long taps and swipes for the play scenes (body wash, leg care, dress-up).
//
// Only the first touch of each set counts. Points handed to subclasses are in
// the layer's own space (design points, y up). Times are the engine clock's
// milliseconds, so gestures follow the simulated frames exactly.
//
// Subclasses override the xt... operations they need; the engine's multi-touch
// callbacks belong to XTLayer. A subclass that overrides one overload of an
// xtTouches... operation should bring the other in with a using-declaration.
// Game thread only.
#pragma once

#include "engine/layer.h"
#include "engine/touch.h"

// Direction the finger moved, in scene coordinates (y up).
enum XTTouchDirection : int {
    SwipeRight = 0,
    SwipeLeft = 1,
    SwipeDown = 2,
    SwipeUp = 3,
};

class XTLayer : public engine::Layer {
public:
    XTLayer() = default;

    const char* className() const override { return "XTLayer"; }

    // Engine clock time of day in milliseconds, wrapped into 32 bits; only
    // differences (taken modulo 2^32) mean anything.
    static int millisecondNow();
    // A copy of the set in its iteration order; the layer uses element 0.
    static engine::TouchSet xtAllTouchextromSet(const engine::TouchSet& touches);

    // The tap decision, scheduled 0.25 s after the first tap candidate ends.
    void tapHandler(float dt);

    // --- Engine callbacks (not to be overridden by the scenes) ----------------
    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    // Handled as touchesEnded: the scenes see a cancelled touch end.
    void touchesCancelled(const engine::TouchSet& touches) override;

    // --- What subclasses override (empty by default) --------------------------
    // Set forms run after the point forms of the same event.
    virtual void xtTouchesBegan(const engine::TouchSet& touches) { (void)touches; }
    virtual void xtTouchesMoved(const engine::TouchSet& touches) { (void)touches; }
    virtual void xtTouchesEnded(const engine::TouchSet& touches) { (void)touches; }
    virtual void xtTouchesBegan(engine::Vec2 position) { (void)position; }
    virtual void xtTouchesMoved(engine::Vec2 position) { (void)position; }
    virtual void xtTouchesEnded(engine::Vec2 position) { (void)position; }
    virtual void xtTapGesture(engine::Vec2 position) { (void)position; }
    virtual void xtDoubleTapGesture(engine::Vec2 position) { (void)position; }
    virtual void xtLongTapGesture(engine::Vec2 position) { (void)position; }
    // distance in design points, speed in design points per millisecond.
    virtual void xtSwipeGesture(XTTouchDirection direction, float distance, float speed) {
        (void)direction;
        (void)distance;
        (void)speed;
    }

    // Last recognised swipe direction.
    XTTouchDirection swipeDirection() const { return swipeDirection_; }
    int tapCount() const { return tapCount_; }

protected:
    // First touch of the set in this layer's space.
    engine::Vec2 firstTouchPoint(const engine::TouchSet& touches) const;

    XTTouchDirection swipeDirection_ = SwipeRight;
    float swipeMinDistance_ = 30.0f;  // percent of the window width or height
    float swipeMaxTime_ = 500.0f;     // milliseconds; a swipe ends sooner
    float longTapTime_ = 2000.0f;     // milliseconds held for a long tap
    float doubleTapTime_ = 250.0f;    // milliseconds of the tap window
    engine::Vec2 beginPoint_;
    engine::Vec2 currentPoint_;
    engine::Vec2 startPoint_;
    engine::Vec2 endPoint_;
    bool moved_ = false;
    int beginTime_ = 0;  // millisecondNow() at the press, then at the first tap's end
    int tapCount_ = 0;   // tap candidates in the open tap window
};
