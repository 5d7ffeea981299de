// KivBeganMenu: a press-to-fire kit menu (see kit/KivPressMenu.h). An item fires the moment it is pressed;
// releasing fires nothing. Priority 0, not swallowing. Game thread only.
#pragma once

#include <cstdarg>
#include <vector>

#include "kit/KivPressMenu.h"

class KivBeganMenu : public KivPressMenu {
public:
    static KivBeganMenu* create();  // autoreleased, no items
    // Items up to the first null.
    template <class... More>
        requires KivItemPointers<More...>
    static KivBeganMenu* create(engine::MenuItem* first, More... more) {
        return createWithArray(kivItemList(first, more...));
    }
    // The first item and the rest of a C argument list of items ending with a
    // null; a null first item gives an empty menu.
    static KivBeganMenu* createWithItems(engine::MenuItem* first, va_list rest);
    // The array's menu items in order (a KivArray or any engine array).
    static KivBeganMenu* createWithArray(engine::Array* items);
    static KivBeganMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    // New menu at (x, y), added to the parent with the default z-order.
    template <class... More>
        requires KivItemPointers<More...>
    static KivBeganMenu* btnAdd(engine::Node* parent, float x, float y, engine::MenuItem* first, More... more) {
        return placed(createWithArray(kivItemList(first, more...)), parent, x, y);
    }

    const char* className() const override { return "KivBeganMenu"; }

protected:
    // The log text names the file as the game always has, not where it now lives.
    const char* assertSourceFile() const override { return "Classes/KivBeganMenu.cpp"; }

private:
    static KivBeganMenu* placed(KivBeganMenu* menu, engine::Node* parent, float x, float y);
};
