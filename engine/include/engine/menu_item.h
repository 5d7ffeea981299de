// A touchable item of a Menu.
//
// Items default to anchor (0.5, 0.5). The menu highlights an item with
// selected() while a finger is on it and calls activate() when the finger is
// lifted over it; activate() runs the callback when the item is enabled.
// Game thread only.
#pragma once

#include <functional>

#include "engine/node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = {});  // autoreleased
    MenuItem();

    const char* className() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(callback_); }

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // True when the scene point lies on the item's content (in its own space,
    // so scale and rotation count).
    bool containsScenePoint(Vec2 scenePoint) const;

protected:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
