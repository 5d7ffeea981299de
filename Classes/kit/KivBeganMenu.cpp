// KivBeganMenu creators; the touch handling is KivPressMenu's.
#include "kit/KivBeganMenu.h"

// Gathers items from a C argument list, an engine array or a vector, and builds the menu from them
// with kivMenuOf.
KivBeganMenu* KivBeganMenu::create() { return kivMenuOf<KivBeganMenu>({}); }

KivBeganMenu* KivBeganMenu::createWithItems(engine::MenuItem* first, va_list rest) {
    // Returns before rest is read, so items after a null first are ignored.
    if (!first) return create();
    return createWithArray(kivItemsOfList(first, rest));
}

KivBeganMenu* KivBeganMenu::createWithArray(engine::Array* items) {
    return createWithArray(kivItemsOf(items, "KivBeganMenu::createWithArray"));
}

KivBeganMenu* KivBeganMenu::createWithArray(const std::vector<engine::MenuItem*>& items) { return kivMenuOf<KivBeganMenu>(items); }

KivBeganMenu* KivBeganMenu::placed(KivBeganMenu* menu, engine::Node* parent, float x, float y) {
    menu->setPosition(x, y);
    // With a null parent the menu is still positioned and returned, but belongs to no node.
    if (parent) parent->addChild(menu);
    return menu;
}
