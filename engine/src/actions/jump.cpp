// Hops along a straight line.
#include "engine/jump.h"

#include <cmath>

#include "actions/action_math.h"
#include "engine/node.h"

namespace engine {

// Moves a node along a straight line with parabolic hops added to y. startWithTarget() fixes both
// ends, and update() interpolates between them.
Jump* Jump::createTo(float duration, Vec2 point, float height, int jumps) {
    return makeAutoreleased<Jump>(duration, point, height, jumps, false);
}

Jump* Jump::createBy(float duration, Vec2 offset, float height, int jumps) {
    return makeAutoreleased<Jump>(duration, offset, height, jumps, true);
}

Jump::Jump(float duration, Vec2 value, float height, int jumps, bool relative)
    : ActionInterval(duration), value_(value), height_(height), jumps_(jumps), relative_(relative) {}

float Jump::hopHeight(float t, float height, int jumps) {
    if (jumps <= 0 || height == 0) return 0;
    // Position within the current hop, 0..1; a parabola 4 f (1 - f) peaks at 1.
    const float f = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // With 2 jumps and height 100, t = 0.25 gives f = 0.5 and the full 100, while t = 0.5 and t =
    // 1 give f = 0, back on the line.
    return height * 4.0f * f * (1.0f - f);
}

void Jump::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
    // A relative jump run again goes on from wherever the node then stands.
    end_ = relative_ ? start_ + value_ : value_;
}

void Jump::update(float t) {
    if (!target_) return;
    Vec2 p = detail::lerp(start_, end_, t);
    p.y += hopHeight(t, height_, jumps_);
    target_->setPosition(p);
}

}  // namespace engine
