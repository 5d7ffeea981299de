// KivMenuPanel: creators and its registration.
#include "kit/KivMenuPanel.h"

#include "engine/touch_dispatcher.h"

KivMenuPanel* KivMenuPanel::create() { return makeWithItems<KivMenuPanel>({}); }

KivMenuPanel* KivMenuPanel::createWithItems(engine::MenuItem* first, const std::vector<engine::MenuItem*>& rest) {
    if (!first) return create();
    std::vector<engine::MenuItem*> items{first};
    for (engine::MenuItem* item : kivItemsUntilNull(rest)) items.push_back(item);
    return createWithArray(items);
}

KivMenuPanel* KivMenuPanel::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return makeWithItems<KivMenuPanel>(items);
}

void KivMenuPanel::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, false);
}
