// Easing wrapper.
#include "engine/ease.h"

#include "engine/log.h"

namespace engine {

// Runs an inner interval action on a reshaped clock: progress goes through easing::apply() before
// the inner action sees it, while the wrapper takes over the inner duration.
Ease* Ease::create(ActionInterval* action, EaseType type) {
    return create(action, type, easing::defaultParameter(type));
}

Ease* Ease::create(ActionInterval* action, EaseType type, float parameter) {
    if (!action) {
        logError("Ease: no action to ease");
        return nullptr;
    }
    return makeAutoreleased<Ease>(action, type, parameter);
}

Ease::Ease(ActionInterval* action, EaseType type, float parameter)
    : ActionInterval(action ? action->duration() : 0), inner_(action), type_(type), parameter_(parameter) {}

void Ease::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    running_ = true;
    if (inner_) inner_->startWithTarget(target);
}

void Ease::stop() {
    // Only a started wrapper passes the stop on, so a second stop() does not reach the inner
    // action.
    if (running_ && inner_) inner_->stop();
    running_ = false;
    ActionInterval::stop();
}

void Ease::update(float t) {
    // The eased value can leave 0..1, for instance with BackIn.
    if (running_ && inner_) inner_->update(easing::apply(type_, t, parameter_));
}

}  // namespace engine
