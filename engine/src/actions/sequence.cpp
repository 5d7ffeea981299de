// Actions one after another, each started when time reaches it.
#include "engine/sequence.h"

#include <cmath>

#include "engine/log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

Sequence* Sequence::create(FiniteTimeAction* first, FiniteTimeAction* second) {
    return makeAutoreleased<Sequence>(std::vector<FiniteTimeAction*>{first, second});
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            logWarning("Sequence: null action skipped");
            continue;
        }
        parts_.emplace_back(a);
        starts_.push_back(total);
        total += a->duration() > 0 ? a->duration() : 0.0;
    }
    duration_ = static_cast<float>(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    running_ = true;
}

void Sequence::stop() {
    if (running_ && currentStarted_ && current_ < parts_.size()) parts_[current_]->stop();
    running_ = false;
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!running_) return;
    // A part may stop this sequence (a call-back stopping the node's actions);
    // keep it alive until this update returns and leave as soon as it stopped.
    RefPtr<Sequence> self(this);
    const double time = static_cast<double>(t) * static_cast<double>(duration_);
    const double eps = kTimeEpsilon;
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_].get();
        const double start = starts_[current_];
        const double length = part->duration() > 0 ? part->duration() : 0.0;
        if (!currentStarted_) {
            // The first part starts with the sequence's first update, whatever
            // an easing makes of the time; later parts when time reaches them.
            if (current_ > 0 && time + eps < start) break;
            currentStarted_ = true;
            part->startWithTarget(target_);
            if (!running_) return;
        }
        const bool last = current_ + 1 == parts_.size();
        if (last && length > 0) {
            // The last part is finished by stop(), not here: under an
            // overshooting easing it must follow the time past 1 and back.
            double local = (time - start) / length;
            if (std::fabs(time - (start + length)) <= eps) local = 1;
            if (current_ > 0 && local < 0) local = 0;
            part->update(static_cast<float>(local));
            break;
        }
        if (time + eps >= start + length) {
            part->update(1.0f);
            if (!running_) return;
            part->stop();
            if (!running_) return;
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // Inside a part before the last: only the first one sees times below
        // 0, so an easing that pulls back still pulls the whole sequence back.
        double local = (time - start) / length;
        if (current_ > 0 && local < 0) local = 0;
        if (local > 1) local = 1;
        part->update(static_cast<float>(local));
        break;
    }
}

}  // namespace engine
