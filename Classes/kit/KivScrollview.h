// The kit's drag strip (KivScroll) and its tap-only menu (KivScrollingMenu).
//
// A strip lines up image menu items along one axis inside a KivScrollingMenu,
// follows a finger dragged along that axis inside its touch band, carries a
// quick drag on with a short fling and snaps back to its start or its far end
// when dragged past either. Its items fire only on a touch during which no
// move event arrived on any strip (the shared flag `scroolTuch`); the window
// point of such a tap is left in `getposX` / `getposY`.
//
// Touch order: every strip is a targeted handler at priority -150 that claims
// every touch without swallowing, so it sees each touch before its menu (the
// standard -128, swallowing). All points are window points (y up).
// Game thread only.
#pragma once

#include <cstdarg>
#include <vector>

#include "engine/layer.h"
#include "engine/menu.h"
#include "kit/KivItemList.h"

// A fixed underlying type: a strip built with any other value stays empty.
enum SlideDirection1 : int {
    SlideVertical = 0,    // items top to bottom, dragged up and down
    SlideHorizontal = 1,  // items side by side, dragged left and right
};

class KivScrollingMenu : public engine::Menu {
public:
    // Items up to the first null.
    template <class... More>
        requires KivItemPointers<More...>
    static KivScrollingMenu* create(engine::MenuItem* first, More... more) {
        return createWithArray(kivItemList(first, more...));
    }
    // The first item and the rest of a C argument list of items ending with a
    // null; a null first item gives an empty menu.
    static KivScrollingMenu* createWithItems(engine::MenuItem* first, va_list rest);
    // The array's menu items in order (a KivArray or any engine array).
    static KivScrollingMenu* createWithArray(engine::Array* items);
    static KivScrollingMenu* createWithArray(const std::vector<engine::MenuItem*>& items);

    const char* className() const override { return "KivScrollingMenu"; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    // Leaving the dispatcher mid-touch (a strip's touchOff) ends the tracking,
    // so that the menu takes the next press.
    void unregisterWithTouchDispatcher() override;

    engine::Vec2 touchPoint() const { return touchPoint_; }
    float pressX() const { return pressX_; }
    float dragX() const { return dragX_; }  // kept from one touch to the next
    float releaseX() const { return releaseX_; }

private:
    void endTracking();

    engine::Vec2 touchPoint_;  // latest touch event, window point
    float pressX_ = 0;
    float dragX_ = 0;
    float releaseX_ = 0;
};

class KivScroll : public engine::Layer {
public:
    static constexpr int kTouchPriority = -150;

    // items: image menu items (a KivArray or any engine array). padding in
    // window points. Null when the layer cannot be initialised.
    static KivScroll* create(engine::Array* items, int padding, engine::Vec2 position, SlideDirection1 direction);
    static KivScroll* create(const std::vector<engine::MenuItem*>& items, int padding, engine::Vec2 position,
                             SlideDirection1 direction);
    bool init(const std::vector<engine::MenuItem*>& items, int padding, engine::Vec2 position,
              SlideDirection1 direction);

    const char* className() const override { return "KivScroll"; }

    // Animate the strip to its far end / its start (0.1 s); resetPosition puts
    // it at the start at once (0.001 s), ending any move still under way.
    void moveToNextPage();
    void moveToPreviousPage();
    void resetPosition();
    // Shows or hides the strip's items.
    void applyHidden(bool hidden);
    // Turns the menu's taps and the strip's drags off (true) or on (false).
    void touchOff(bool off);
    // Stops drags, flings and snaps (true); item taps still fire.
    void offScrolling(bool off);
    int fetchCount() const { return static_cast<int>(count_); }

    KivScrollingMenu* menu() const { return menu_.get(); }
    SlideDirection1 direction() const { return direction_; }
    float itemWidth() const { return itemWidth_; }
    float itemHeight() const { return itemHeight_; }
    float horizontalHalfSpan() const { return horizontalHalfSpan_; }
    float verticalHalfSpan() const { return verticalHalfSpan_; }
    engine::Vec2 lastStep() const { return lastStep_; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

private:
    // Recomputes the band across the strip; the release band of a vertical
    // strip is twice as wide.
    void updateBand(bool release);
    bool insideBand(engine::Vec2 windowPoint) const;
    void moveMenuTo(float duration, engine::Vec2 target);
    engine::Vec2 startPosition() const;
    engine::Vec2 endPosition() const;

    // Child of the strip (held here too, so that a strip of an unknown
    // direction, whose menu is not shown, still has one).
    engine::RefPtr<KivScrollingMenu> menu_;
    engine::Vec2 stripPosition_;        // as given; only one coordinate is used
    SlideDirection1 direction_ = SlideVertical;
    float itemWidth_ = 0;
    float itemHeight_ = 0;
    float padding_ = 0;
    float count_ = 0;
    float horizontalHalfSpan_ = 0;
    float verticalHalfSpan_ = 0;
    float bandLow_ = 0;
    float bandHigh_ = 0;
    bool touchOff_ = false;
    bool inBand_ = false;
    bool scrollingOff_ = false;
    engine::Vec2 lastStep_;       // previous touch - current, at the latest move
    engine::Vec2 previousTouch_;  // press point, then the latest point that moved the strip
};
