// KivMenuPanel: creators and its registration.
#include "kit/KivMenuPanel.h"

#include "engine/touch_dispatcher.h"

KivMenuPanel* KivMenuPanel::create() { return kivMenuOf<KivMenuPanel>({}); }

KivMenuPanel* KivMenuPanel::createWithItems(engine::MenuItem* first, va_list rest) {
    // A null first item means the list is already over, so the rest is never read.
    if (!first) return create();
    return createWithArray(kivItemsOfList(first, rest));
}

KivMenuPanel* KivMenuPanel::createWithArray(engine::Array* items) {
    // A null array yields an empty vector and so a menu without items, not a null menu.
    return createWithArray(kivItemsOf(items, "KivMenuPanel::createWithArray"));
}

KivMenuPanel* KivMenuPanel::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return kivMenuOf<KivMenuPanel>(items);
}

void KivMenuPanel::registerWithTouchDispatcher() {
    // The last argument leaves claimed touches unswallowed, which is what lets the layer below
    // receive them too.
    engine::TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, false);
}
