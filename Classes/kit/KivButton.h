// KivButton: the kit's menu with short accessor names, and class-level
// builders of plain engine menus. Standard menu touch handling (priority -128,
// swallowing). The press menus and the panel menu derive from it.
// Units: window points, degrees clockwise, opacity 0..255. Game thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/action.h"
#include "engine/menu.h"
#include "kit/KivItemList.h"

class KivButton : public engine::Menu {
public:
    static KivButton* create();  // autoreleased, no items

    const char* className() const override { return "KivButton"; }

    void applyPosition(float x, float y) { setPosition(x, y); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyRotation(float degrees) { setRotation(degrees); }
    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyHidden(bool hidden) { setVisible(!hidden); }
    // Truncated to a byte (127.9 sets 127); values outside 0..255 are clamped.
    void applyAlpha(float opacity);
    void applyTag(int tag) { setTag(tag); }
    int fetchTag() const { return tag(); }
    float fetchPositionX() const { return position().x; }
    float fetchPositionY() const { return position().y; }
    float fetchScale() const { return scale(); }
    float fetchScaleX() const { return scaleX(); }
    float fetchScaleY() const { return scaleY(); }
    float fetchRotation() const { return rotation(); }
    float fetchAlpha() const { return static_cast<float>(opacity()); }
    void applyAction(engine::Action* action) { runAction(action); }
    int fetchRunAction() const { return static_cast<int>(numberOfRunningActions()); }
    // A disabled menu takes no touches.
    void applyEnabled(bool enabled) { setEnabled(enabled); }
    bool fetchEnable() const { return isEnabled(); }
    // Registers with (or leaves) the touch dispatcher.
    void applyTouchEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool fetchTouchEnable() const { return isTouchEnabled(); }
    // Leaving the dispatcher mid-touch ends the tracking (the release will not
    // come), so that the menu takes the next press.
    void unregisterWithTouchDispatcher() override;
    void addObject(engine::Node* item) { addChild(item); }
    float fetchWidth() const { return contentSize().width; }
    float fetchHeight() const { return contentSize().height; }
    // Sets the ignore-anchor-for-positioning flag to the opposite of `flag`;
    // the fetch returns the engine's flag itself.
    void applyIgnoreAnchorePoint(bool flag) { setIgnoreAnchorPointForPosition(!flag); }
    bool fetchIgnoreAnchorePoint() const { return isIgnoreAnchorPointForPosition(); }
    void applyAnchorPoint(float x, float y) { setAnchorPoint(engine::Vec2(x, y)); }
    void applyReorder(engine::Node* child, int z) { reorderChild(child, z); }
    // alignItemsHorizontally(WithPadding) and alignItemsVertically(WithPadding)
    // are the engine menu's (gap 5 by default).

    // --- Builders of plain engine menus (lists end at the first null) ---------
    // Menu at (x, y), added to the parent.
    template <class... More>
        requires KivItemPointers<More...>
    static engine::Menu* btnAdd(engine::MenuItem* item, engine::Node* parent, float x, float y, More... more) {
        engine::Menu* menu = btnAddWithArray(kivItemList(item, more...));
        menu->setPosition(x, y);
        parent->addChild(menu);
        return menu;
    }
    // Menu at the default position (the window's centre), added to the parent.
    template <class... More>
        requires KivItemPointers<More...>
    static engine::Menu* btnAdd(engine::MenuItem* item, engine::Node* parent, More... more) {
        engine::Menu* menu = btnAddWithArray(kivItemList(item, more...));
        parent->addChild(menu);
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

protected:
    // A new autoreleased T holding the items (null entries skipped).
    template <class T>
    static T* makeWithItems(const std::vector<engine::MenuItem*>& items) {
        T* menu = engine::makeAutoreleased<T>();
        for (engine::MenuItem* item : items) {
            if (item) menu->addChild(item);
        }
        return menu;
    }
};
