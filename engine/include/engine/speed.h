// Runs an action faster or slower: each frame's time is multiplied by the
// speed (2 = twice as fast, 0.5 = half, 0 = frozen). Works on any action,
// including one that repeats forever. The action is retained.
#pragma once

#include "engine/action.h"

namespace engine {

class Speed : public Action {
public:
    static Speed* create(Action* action, float speed);  // autoreleased; null if action is null
    Speed(Action* action, float speed);

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* innerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;

private:
    RefPtr<Action> inner_;
    float speed_;
    bool running_ = false;
};

}  // namespace engine
