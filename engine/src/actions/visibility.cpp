// Show, hide and toggle.
#include "engine/visibility.h"

#include "engine/node.h"

namespace engine {

// Shows, hides or toggles the target node, ignoring progress.
Visibility* Visibility::createShow() { return makeAutoreleased<Visibility>(Mode::Show); }

Visibility* Visibility::createHide() { return makeAutoreleased<Visibility>(Mode::Hide); }

Visibility* Visibility::createToggle() { return makeAutoreleased<Visibility>(Mode::Toggle); }

void Visibility::update(float) {
    if (!target_) return;
    switch (mode_) {
        case Mode::Show: target_->setVisible(true); break;
        case Mode::Hide: target_->setVisible(false); break;
        // Toggling depends on the state found now, so a second update would undo the first; the
        // other two modes can be repeated without change.
        case Mode::Toggle: target_->setVisible(!target_->isVisible()); break;
    }
}

}  // namespace engine
