// KivModalMenu: a standard menu (highlight on press, fire on release, claimed
// touches swallowed) registered at a priority of its choosing, so that a modal
// box can take touches before every other menu and strip of the scene.
// Game thread only.
#pragma once

#include <vector>

#include "engine/menu.h"

class KivModalMenu : public engine::Menu {
public:
    // Autoreleased; null items are skipped. A lower priority is served first.
    static KivModalMenu* create(const std::vector<engine::MenuItem*>& items, int touchPriority);

    const char* className() const override { return "KivModalMenu"; }
    int touchPriority() const { return touchPriority_; }

    void registerWithTouchDispatcher() override;

private:
    int touchPriority_ = kTouchPriority;
};
