// KivBeganMenu creators; the touch handling is KivPressMenu's.
#include "KivBeganMenu.h"

// Builds menus by passing item lists to makeWithItems; placed then positions a finished menu and
// attaches it to a parent.
KivBeganMenu* KivBeganMenu::create() { return makeWithItems<KivBeganMenu>({}); }

KivBeganMenu* KivBeganMenu::createWithItems(engine::MenuItem* first, const std::vector<engine::MenuItem*>& rest) {
    // kivItemsUntilNull checks only rest, so a null first would otherwise become the vector's
    // first item.
    if (!first) return create();
    std::vector<engine::MenuItem*> items{first};
    for (engine::MenuItem* item : kivItemsUntilNull(rest)) items.push_back(item);
    return createWithArray(items);
}

KivBeganMenu* KivBeganMenu::createWithArray(const std::vector<engine::MenuItem*>& items) { return makeWithItems<KivBeganMenu>(items); }

// Needs a non-null menu and parent.
KivBeganMenu* KivBeganMenu::placed(KivBeganMenu* menu, engine::Node* parent, float x, float y) {
    menu->setPosition(x, y);
    parent->addChild(menu);
    return menu;
}
