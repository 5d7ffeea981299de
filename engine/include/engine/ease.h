// Runs a timed action along an easing curve (see easing.h for the curves).
//
// The eased action keeps the duration of the one it wraps and starts it when
// it starts; only the progress it hands on is reshaped. The plain Bounce and
// Elastic types keep linear timing. The parameter is the rate of the rate
// curves and the period of the elastic curves; without one the defaults of
// easing.h apply (rate 2, period 0.3). The action is retained.
#pragma once

#include "engine/action.h"
#include "engine/easing.h"

namespace engine {

class Ease : public ActionInterval {
public:
    static Ease* create(ActionInterval* action, EaseType type);  // autoreleased; null if action is null
    static Ease* create(ActionInterval* action, EaseType type, float parameter);
    Ease(ActionInterval* action, EaseType type, float parameter);

    EaseType type() const { return type_; }
    float parameter() const { return parameter_; }
    ActionInterval* innerAction() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<ActionInterval> inner_;
    EaseType type_;
    float parameter_;
    bool running_ = false;
};

}  // namespace engine
