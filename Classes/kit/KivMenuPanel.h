// KivMenuPanel: a KivButton with the standard tap-on-release items that does
// not swallow its touches (priority 0), so the layer under the panel also
// receives them. Game thread only.
#pragma once

#include <cstdarg>
#include <vector>

#include "kit/KivButton.h"

class KivMenuPanel : public KivButton {
public:
    static constexpr int kTouchPriority = 0;

    static KivMenuPanel* create();  // autoreleased, no items
    template <class... More>
        requires KivItemPointers<More...>
    static KivMenuPanel* create(engine::MenuItem* first, More... more) {
        return createWithArray(kivItemList(first, more...));
    }
    // The first item and the rest of a C argument list of items ending with a
    // null; a null first item gives an empty menu.
    static KivMenuPanel* createWithItems(engine::MenuItem* first, va_list rest);
    // The array's menu items in order (a KivArray or any engine array).
    static KivMenuPanel* createWithArray(engine::Array* items);
    static KivMenuPanel* createWithArray(const std::vector<engine::MenuItem*>& items);
    // New panel at (x, y), added to the parent with the default z-order.
    template <class... More>
        requires KivItemPointers<More...>
    static KivMenuPanel* btnAdd(engine::Node* parent, float x, float y, engine::MenuItem* first, More... more) {
        KivMenuPanel* menu = createWithArray(kivItemList(first, more...));
        menu->setPosition(x, y);
        if (parent) parent->addChild(menu);
        return menu;
    }

    const char* className() const override { return "KivMenuPanel"; }

    void registerWithTouchDispatcher() override;
};
