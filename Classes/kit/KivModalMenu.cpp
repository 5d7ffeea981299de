// A menu registered at a chosen priority.
#include "kit/KivModalMenu.h"

#include "engine/touch_dispatcher.h"

KivModalMenu* KivModalMenu::create(const std::vector<engine::MenuItem*>& items, int touchPriority) {
    auto* menu = engine::makeAutoreleased<KivModalMenu>();
    // Stored before the caller gets the menu, so a later registration uses the chosen priority and
    // not the default.
    menu->touchPriority_ = touchPriority;
    for (engine::MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

void KivModalMenu::registerWithTouchDispatcher() {
    // Passing true swallows claimed touches, so they stop at this menu.
    engine::TouchDispatcher::shared().addTargetedDelegate(this, touchPriority_, true);
}
