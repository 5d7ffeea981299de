// Actions side by side.
#include "engine/spawn.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {

// Runs several finite actions over one interval as long as the longest. update() turns progress
// into absolute time for the parts and stops the shorter ones when their time is up. The started
// and finished flags record which parts are still owed a stop().
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return makeAutoreleased<Spawn>(actions); }

Spawn* Spawn::create(FiniteTimeAction* first, FiniteTimeAction* second) {
    return makeAutoreleased<Spawn>(std::vector<FiniteTimeAction*>{first, second});
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            logWarning("Spawn: null action skipped");
            continue;
        }
        parts_.push_back(Part{RefPtr<FiniteTimeAction>(a)});
        longest = std::max(longest, a->duration());
    }
    duration_ = longest;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    running_ = true;
    RefPtr<Spawn> self(this);
    // The flags are cleared before any part starts: a part may stop the spawn while starting, and
    // stop() must not act on flags left from an earlier run.
    for (Part& p : parts_) {
        p.started = false;
        p.finished = false;
    }
    for (Part& p : parts_) {
        p.started = true;
        p.action->startWithTarget(target);
        if (!running_) return;
    }
}

void Spawn::stop() {
    if (running_) {
        // Cleared first, so a nested stop() from a part does not walk the parts again.
        running_ = false;
        for (Part& p : parts_) {
            if (p.started && !p.finished) p.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!running_) return;
    RefPtr<Spawn> self(this);
    const double time = static_cast<double>(t) * static_cast<double>(duration_);
    for (Part& p : parts_) {
        if (p.finished || !p.started) continue;
        const double length = p.action->duration() > 0 ? p.action->duration() : 0.0;
        // With parts of 1 and 4, t = 0.5 is time 2: the first part is finished, the second gets
        // 0.5.
        if (length > 0 && length >= static_cast<double>(duration_)) {
            // A longest part follows the spawn's own (possibly eased) time and
            // is finished by stop(), like the last part of a sequence.
            double local = time / length;
            if (std::fabs(time - length) <= kTimeEpsilon) local = 1;
            p.action->update(static_cast<float>(local));
        } else if (time + kTimeEpsilon >= length) {
            p.action->update(1.0f);
            if (!running_) return;
            // Marked before the call, so a spawn stopped from inside it does not stop this part
            // twice.
            p.finished = true;
            p.action->stop();
        } else {
            p.action->update(static_cast<float>(time / length));
        }
        if (!running_) return;
    }
}

}  // namespace engine
