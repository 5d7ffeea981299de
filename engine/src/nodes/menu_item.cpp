// Menu items: enabled flag, highlight state and the activation callback.
#include "engine/menu_item.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = makeAutoreleased<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem() { anchor_ = Vec2(0.5f, 0.5f); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or its menu) from the tree.
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_;
    callback(this);
}

bool MenuItem::containsScenePoint(Vec2 scenePoint) const {
    const Vec2 local = convertToNodeSpace(scenePoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

}  // namespace engine
