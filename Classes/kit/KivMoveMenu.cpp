// KivMoveMenu creators; the touch handling is KivPressMenu's.
#include "kit/KivMoveMenu.h"

KivMoveMenu* KivMoveMenu::create() { return kivMenuOf<KivMoveMenu>({}); }

KivMoveMenu* KivMoveMenu::createWithItems(engine::MenuItem* first, va_list rest) {
    // Leaves rest unread, even if items follow the null.
    if (!first) return create();
    return createWithArray(kivItemsOfList(first, rest));
}

KivMoveMenu* KivMoveMenu::createWithArray(engine::Array* items) {
    // kivItemsOf returns a vector, so this picks the vector overload rather than calling itself.
    return createWithArray(kivItemsOf(items, "KivMoveMenu::createWithArray"));
}

KivMoveMenu* KivMoveMenu::createWithArray(const std::vector<engine::MenuItem*>& items) { return kivMenuOf<KivMoveMenu>(items); }

KivMoveMenu* KivMoveMenu::placed(KivMoveMenu* menu, engine::Node* parent, float x, float y) {
    menu->setPosition(x, y);
    // With a null parent the menu comes back positioned but unattached, still autoreleased.
    if (parent) parent->addChild(menu);
    return menu;
}
