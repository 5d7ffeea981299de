// Time scaling for one action.
#include "engine/speed.h"

#include "engine/log.h"

namespace engine {

// Scales the time fed to another action: at speed 2 a step of 0.5 reaches it as 1. Start, stop and
// completion follow the inner action.
Speed* Speed::create(Action* action, float speed) {
    if (!action) {
        logError("Speed: no action to run");
        return nullptr;
    }
    return makeAutoreleased<Speed>(action, speed);
}

Speed::Speed(Action* action, float speed) : inner_(action), speed_(speed) {}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    running_ = true;
    if (inner_) inner_->startWithTarget(target);
}

void Speed::stop() {
    if (running_ && inner_) inner_->stop();
    running_ = false;
    Action::stop();
}

// Without an inner action it counts as done, so it cannot run on forever.
bool Speed::isDone() const { return !inner_ || inner_->isDone(); }

void Speed::step(float dt) {
    if (running_ && inner_) inner_->step(dt * speed_);
}

}  // namespace engine
