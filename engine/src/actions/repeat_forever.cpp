// Endless rounds of one action.
#include "engine/repeat_forever.h"

#include "engine/log.h"

namespace engine {
namespace {
// A frame far longer than a round (a stall) would otherwise loop a long time.
constexpr int kMaxRoundsPerStep = 1000;
}  // namespace

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logError("RepeatForever: no action to repeat");
        return nullptr;
    }
    return makeAutoreleased<RepeatForever>(action);
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    completed_ = 0;
    running_ = true;
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (running_ && inner_) inner_->stop();
    running_ = false;
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!running_ || !inner_) return;
    RefPtr<RepeatForever> self(this);
    inner_->step(dt);
    for (int rounds = 0; running_ && inner_->isDone() && rounds < kMaxRoundsPerStep; ++rounds) {
        const double over = inner_->elapsed() - static_cast<double>(inner_->duration());
        inner_->stop();
        if (!running_) return;
        ++completed_;
        inner_->startWithTarget(target_);
        if (!running_) return;
        // A round with no duration runs once per frame. Otherwise the next round
        // begins at the boundary (an animation shows its first frame there) and
        // gets the time past the end of the round before.
        if (inner_->duration() <= 0) return;
        inner_->step(static_cast<float>(over > 0 ? over : 0.0));
    }
}

}  // namespace engine
