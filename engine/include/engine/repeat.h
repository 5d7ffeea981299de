// Runs an action a number of times in a row.
//
// The duration is times x the action's. Each round restarts the action when
// time reaches it, so every round reads the node's state afresh; a round that
// ends within a frame is finished in that frame and the next one begins at
// once. Zero rounds do nothing; an action of no duration runs all its rounds
// in the first frame. The action is retained.
#pragma once

#include "engine/action.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);  // autoreleased; null if action is null
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* innerAction() const { return inner_.get(); }
    unsigned times() const { return times_; }
    // Rounds finished so far.
    unsigned completedRounds() const { return completed_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
    bool running_ = false;
};

}  // namespace engine
