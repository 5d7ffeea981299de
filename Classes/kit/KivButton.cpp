// KivButton: accessors and the plain-menu builders.
#include "kit/KivButton.h"

KivButton* KivButton::create() { return engine::makeAutoreleased<KivButton>(); }

void KivButton::applyAlpha(float opacity) {
    // Written so that NaN also ends at 0.
    const float clamped = opacity >= 255.0f ? 255.0f : (opacity > 0.0f ? opacity : 0.0f);
    setOpacity(static_cast<std::uint8_t>(clamped));
}

void KivButton::unregisterWithTouchDispatcher() {
    // Only a tracked touch leaves something to undo. The item is told it is unselected before
    // reset() drops the pointer to it.
    if (state_ == State::Tracking) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_.reset();
        state_ = State::Waiting;
    }
    // Runs in either state, so a menu with no touch in progress leaves the dispatcher too.
    Menu::unregisterWithTouchDispatcher();
}

engine::Menu* KivButton::btnAddWithArray(engine::Array* items) {
    // Turns the engine array into a typed vector, so both overloads build the menu in one place.
    return btnAddWithArray(kivItemsOf(items, "KivButton::btnAddWithArray"));
}

engine::Menu* KivButton::btnAddWithArray(const std::vector<engine::MenuItem*>& items) {
    return engine::Menu::createWithItems(items);
}
