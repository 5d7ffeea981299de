// Base behaviour of actions: targets, timed stepping, one-shot instants.
#include "engine/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float dt) { (void)dt; }

void Action::update(float t) { (void)t; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Reaching the duration (within the epsilon) gives exactly 1, so the last
    // update lands on the end values.
    const bool finished = elapsed_ + kTimeEpsilon >= duration_;
    const double t = finished || duration_ <= 0 ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
    update(static_cast<float>(t));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1.0f);
    done_ = true;
}

}  // namespace engine
