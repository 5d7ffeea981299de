// Moves a node to a point, or by an offset, in a series of hops.
//
// Positions and height in design points; duration in seconds. The node travels
// the straight line evenly while hopping: each of the `jumps` hops is a
// parabola rising `height` above the line at its middle and landing back on
// it, so the node ends exactly on the end point. Height 0 or 0 jumps give a
// plain move. Start position read when the action starts.
#pragma once

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class Jump : public ActionInterval {
public:
    static Jump* createTo(float duration, Vec2 point, float height, int jumps);   // autoreleased
    static Jump* createBy(float duration, Vec2 offset, float height, int jumps);  // autoreleased
    Jump(float duration, Vec2 value, float height, int jumps, bool relative);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // Height above the straight line at normalised time t.
    static float hopHeight(float t, float height, int jumps);

private:
    Vec2 value_;
    float height_;
    int jumps_;
    bool relative_;
    Vec2 start_, end_;
};

}  // namespace engine
