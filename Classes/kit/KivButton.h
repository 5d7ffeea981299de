// KivButton: the kit's menu with short accessor names, and class-level
// builders of plain engine menus. Standard menu touch handling (priority -128,
// swallowing). The press menus and the panel menu derive from it.
// Units: window points, degrees clockwise, opacity 0..255. Game thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/action.h"
#include "engine/menu.h"
#include "kit/KivNodeAccessors.h"
#include "kit/KivItemList.h"

class KivButton : public KivNodeAccessors<engine::Menu> {
public:
    static KivButton* create();  // autoreleased, no items

    const char* className() const override { return "KivButton"; }

    // Truncated to a byte (127.9 sets 127); values outside 0..255 are clamped.
    void applyAlpha(float opacity);
    float fetchAlpha() const { return static_cast<float>(opacity()); }
    // A disabled menu takes no touches.
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }
    // Registers with (or leaves) the touch dispatcher.
    void applyTouchEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool fetchTouchEnable() const { return isTouchEnabled(); }
    // Leaving the dispatcher mid-touch ends the tracking (the release will not
    // come), so that the menu takes the next press.
    void unregisterWithTouchDispatcher() override;
    // alignItemsHorizontally(WithPadding) and alignItemsVertically(WithPadding)
    // are the engine menu's (gap 5 by default).

    // --- Builders of plain engine menus (lists end at the first null) ---------
    // Menu at (x, y), added to the parent.
    template <class... More>
        requires KivItemPointers<More...>
    static engine::Menu* btnAdd(engine::MenuItem* item, engine::Node* parent, float x, float y, More... more) {
        engine::Menu* menu = btnAddWithArray(kivItemList(item, more...));
        menu->setPosition(x, y);
        if (parent) parent->addChild(menu);
        return menu;
    }
    // Menu at the default position (the window's centre), added to the parent.
    template <class... More>
        requires KivItemPointers<More...>
    static engine::Menu* btnAdd(engine::MenuItem* item, engine::Node* parent, More... more) {
        engine::Menu* menu = btnAddWithArray(kivItemList(item, more...));
        if (parent) parent->addChild(menu);
        return menu;
    }
    template <class... More>
        requires KivItemPointers<More...>
    static engine::Menu* btnAdd(engine::Node* parent, engine::MenuItem* item, More... more) {
        return btnAdd(item, parent, more...);
    }
    // Menu of the array's items (a KivArray or any engine array), not added anywhere.
    static engine::Menu* btnAddWithArray(engine::Array* items);
    static engine::Menu* btnAddWithArray(const std::vector<engine::MenuItem*>& items);
};
