// Straight-line moves.
#include "engine/move.h"

#include "actions/action_math.h"
#include "engine/node.h"

namespace engine {

// Moves a node in a straight line between two points fixed by startWithTarget(), with update()
// interpolating between them.
Move* Move::createTo(float duration, Vec2 point) { return makeAutoreleased<Move>(duration, point, false); }

Move* Move::createBy(float duration, Vec2 offset) { return makeAutoreleased<Move>(duration, offset, true); }

Move::Move(float duration, Vec2 value, bool relative) : ActionInterval(duration), value_(value), relative_(relative) {}

void Move::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
    // The offset is applied to the position found now, not at creation, so repeated runs add up.
    end_ = relative_ ? start_ + value_ : value_;
}

void Move::update(float t) {
    if (target_) target_->setPosition(detail::lerp(start_, end_, t));
}

}  // namespace engine
