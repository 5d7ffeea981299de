// Rotates a node to an angle, or by an angle.
//
// Degrees, positive clockwise; duration in seconds.
// - "By" turns by exactly the angle given (720 is two full turns) and ends at
//   start + angle.
// - "To" takes the shortest way round, never more than half a turn: the start
//   angle is first brought into (-360, 360) keeping its sign, and the turn is
//   (target - start) wrapped into [-180, 180]. The node thus ends at an angle
//   that looks like the target but may differ from it by whole turns (from 0,
//   "to 380" ends at 20, "to 360" does not move). Use "by" for a full turn.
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

    // The turn "to" makes from start to target, in degrees within [-180, 180].
    static float shortestTurn(float startDegrees, float targetDegrees);

private:
    float degrees_;
    bool relative_;
    float start_ = 0, end_ = 0;
};

}  // namespace engine
