// A fixed number of rounds of one action.
#include "engine/repeat.h"

#include <cmath>

#include "engine/log.h"

namespace engine {

// Plays one finite action a set number of times within a single interval. update() turns progress
// into absolute time and walks through the rounds, starting and stopping the inner action at their
// boundaries. startWithTarget() only resets the counters; the inner action starts in the first
// update.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logError("Repeat: no action to repeat");
        return nullptr;
    }
    return makeAutoreleased<Repeat>(action, times);
}

// A null action forces 0 times, so update() returns before it touches inner_.
Repeat::Repeat(FiniteTimeAction* action, unsigned times) : inner_(action), times_(action ? times : 0) {
    const double one = action && action->duration() > 0 ? action->duration() : 0.0;
    duration_ = static_cast<float>(one * times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
    running_ = true;
}

void Repeat::stop() {
    if (running_ && innerStarted_) inner_->stop();
    running_ = false;
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!running_ || times_ == 0) return;
    // The inner action may stop and release this one; the reference keeps the members valid for
    // the running_ checks after each call.
    RefPtr<Repeat> self(this);
    const double one = inner_->duration() > 0 ? inner_->duration() : 0.0;
    const double time = static_cast<double>(t) * static_cast<double>(duration_);
    // One update can cross several rounds: with 3 rounds of length 1, a jump to time 2.5 finishes
    // two and puts the third at 0.5.
    while (completed_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
            if (!running_) return;
        }
        const bool lastRound = completed_ + 1 == times_;
        const double roundStart = one * completed_;
        if (lastRound && one > 0) {
            // Like the last part of a sequence: finished by stop(), so an
            // overshooting easing can carry it past its end and back.
            double local = (time - roundStart) / one;
            if (std::fabs(time - (roundStart + one)) <= kTimeEpsilon) local = 1;
            if (completed_ > 0 && local < 0) local = 0;
            inner_->update(static_cast<float>(local));
            return;
        }
        // Rounds of no length always end here, the last one included, so the division below never
        // sees a zero length.
        if (time + kTimeEpsilon >= roundStart + one) {
            inner_->update(1.0f);
            if (!running_) return;
            inner_->stop();
            if (!running_) return;
            innerStarted_ = false;
            ++completed_;
            continue;
        }
        double local = (time - roundStart) / one;
        if (completed_ > 0 && local < 0) local = 0;
        if (local > 1) local = 1;
        inner_->update(static_cast<float>(local));
        return;
    }
}

}  // namespace engine
