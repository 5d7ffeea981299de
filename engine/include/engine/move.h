// Moves a node to a point, or by an offset, in a straight line.
//
// Positions in design points in the parent's space; duration in seconds. The
// start position is read when the action starts, so a move inside a sequence
// starts from wherever the node is when its turn comes. The node lands exactly
// on the end point.
#pragma once

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class Move : public ActionInterval {
public:
    static Move* createTo(float duration, Vec2 point);   // autoreleased
    static Move* createBy(float duration, Vec2 offset);  // autoreleased
    Move(float duration, Vec2 value, bool relative);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 value_;
    bool relative_;
    Vec2 start_, end_;
};

}  // namespace engine
