// KivMoveMenu: a press-to-fire kit menu (see kit/KivPressMenu.h). The press-to-fire menu under the name the game uses where a finger slides across items;
// releasing fires nothing. Priority 0, not swallowing. Game thread only.
#pragma once

#include <cstdarg>
#include <vector>

#include "kit/KivPressMenu.h"

class KivMoveMenu : public KivPressMenu {
public:
    static KivMoveMenu* create();  // autoreleased, no items
    // Items up to the first null.
    template <class... More>
        requires KivItemPointers<More...>
    static KivMoveMenu* create(engine::MenuItem* first, More... more) {
        return createWithArray(kivItemList(first, more...));
    }
    // The first item and the rest of a C argument list of items ending with a
    // null; a null first item gives an empty menu.
    static KivMoveMenu* createWithItems(engine::MenuItem* first, va_list rest);
    // The array's menu items in order (a KivArray or any engine array).
    static KivMoveMenu* createWithArray(engine::Array* items);
    static KivMoveMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    // New menu at (x, y), added to the parent with the default z-order.
    template <class... More>
        requires KivItemPointers<More...>
    static KivMoveMenu* btnAdd(engine::MenuItem* first, engine::Node* parent, float x, float y, More... more) {
        return placed(createWithArray(kivItemList(first, more...)), parent, x, y);
    }

    const char* className() const override { return "KivMoveMenu"; }

protected:
    // The log text names the file as the game always has, not where it now lives.
    const char* assertSourceFile() const override { return "Classes/KivMoveMenu.cpp"; }

private:
    static KivMoveMenu* placed(KivMoveMenu* menu, engine::Node* parent, float x, float y);
};
