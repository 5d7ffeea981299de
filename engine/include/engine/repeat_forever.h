// Runs a timed action over and over without end (never done; stop it, or let
// the node's clean-up remove it).
//
// The next round begins in the frame the round before ends, and time left
// over past that end is carried into it, so the rhythm does not drift with the
// frame rate. An action of no duration runs once per frame. The action is
// retained.
#pragma once

#include "engine/action.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);  // autoreleased; null if action is null
    explicit RepeatForever(ActionInterval* action);

    ActionInterval* innerAction() const { return inner_.get(); }
    // Rounds finished since the action started.
    unsigned long completedRounds() const { return completed_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

private:
    RefPtr<ActionInterval> inner_;
    unsigned long completed_ = 0;
    bool running_ = false;
};

}  // namespace engine
