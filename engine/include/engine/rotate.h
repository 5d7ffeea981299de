// Rotates a node to an angle, or by an angle.
//
// Degrees, positive clockwise; duration in seconds.
// - "By" turns by exactly the angle given (720 is two full turns) and ends at
//   start + angle.
// - "To" turns from the angle the node has when the action starts straight to
//   the angle given and ends exactly on it, however far apart they are: from
//   0, "to 360" makes one full turn and "to -380" a little more than one turn
//   back; from 350, "to 10" turns back by 340.
#pragma once

#include "engine/action.h"

namespace engine {

class Rotate : public ActionInterval {
public:
    static Rotate* createTo(float duration, float degrees);  // autoreleased
    static Rotate* createBy(float duration, float degrees);  // autoreleased
    Rotate(float duration, float degrees, bool relative);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float degrees_;
    bool relative_;
    float start_ = 0, end_ = 0;
};

}  // namespace engine
