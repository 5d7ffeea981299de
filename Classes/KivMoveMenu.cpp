// KivMoveMenu creators; the touch handling is KivPressMenu's.
#include "KivMoveMenu.h"

// Turns item lists into menus through makeWithItems, and positions and attaches a finished one in
// placed.
KivMoveMenu* KivMoveMenu::create() { return makeWithItems<KivMoveMenu>({}); }

KivMoveMenu* KivMoveMenu::createWithItems(engine::MenuItem* first, const std::vector<engine::MenuItem*>& rest) {
    // A null first means an empty menu, even when rest holds items: (null, {a, b}) gives none.
    if (!first) return create();
    std::vector<engine::MenuItem*> items{first};
    for (engine::MenuItem* item : kivItemsUntilNull(rest)) items.push_back(item);
    return createWithArray(items);
}

KivMoveMenu* KivMoveMenu::createWithArray(const std::vector<engine::MenuItem*>& items) { return makeWithItems<KivMoveMenu>(items); }

// Both pointers are dereferenced, so neither may be null.
KivMoveMenu* KivMoveMenu::placed(KivMoveMenu* menu, engine::Node* parent, float x, float y) {
    menu->setPosition(x, y);
    parent->addChild(menu);
    return menu;
}
