// A layer of menu items with the standard single-touch handling.
//
// A menu starts at the window's centre with the window's size (anchor
// (0.5, 0.5) ignored for positioning, so items at (0, 0) sit at the centre).
// It registers as a targeted touch delegate with priority -128 that swallows
// what it claims. A press is claimed only over an enabled, visible item of a
// visible, enabled menu whose ancestors are all visible; that item is
// highlighted and the menu is tracking; a move highlights the item under the
// finger instead; the release fires the highlighted item only when the finger
// is still over it. Opacity and colour pass to the items. Game thread only.
#pragma once

#include <vector>

#include "engine/layer.h"
#include "engine/menu_item.h"

namespace engine {

class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kDefaultPadding = 5;  // design points
    enum class State { Waiting, Tracking };

    static Menu* create();  // autoreleased
    static Menu* createWithItems(const std::vector<MenuItem*>& items);  // null entries skipped
    Menu();

    const char* className() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State state() const { return state_; }
    MenuItem* selectedItem() const { return selectedItem_.get(); }

    // Items side by side around the menu's origin (y = 0), first at the left,
    // gap in design points between scaled widths.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    // Items stacked around the origin (x = 0), first at the top.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

    void registerWithTouchDispatcher() override;
    // A press being tracked ends without firing: its release will not come here.
    void unregisterWithTouchDispatcher() override;
    void onExit() override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    // The enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;
    // Visible and enabled, and every ancestor visible.
    bool canTakeTouches() const;
    void select(MenuItem* item);
    // Unhighlights the selected item and goes back to waiting.
    void stopTracking();

    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
};

}  // namespace engine
