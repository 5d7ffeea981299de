// Rotation over time; "to" ends on the angle given.
#include "engine/rotate.h"

#include "actions/action_math.h"
#include "engine/node.h"

namespace engine {

// Turns a node from its angle at the start of the run to an end angle, interpolating in update().
Rotate* Rotate::createTo(float duration, float degrees) { return makeAutoreleased<Rotate>(duration, degrees, false); }

Rotate* Rotate::createBy(float duration, float degrees) { return makeAutoreleased<Rotate>(duration, degrees, true); }

Rotate::Rotate(float duration, float degrees, bool relative)
    : ActionInterval(duration), degrees_(degrees), relative_(relative) {}

void Rotate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
    // A relative turn adds to the angle found now. The angles are not wrapped: from 350 to 10 the
    // node turns back through 340 degrees.
    end_ = relative_ ? start_ + degrees_ : degrees_;
}

void Rotate::update(float t) {
    if (target_) target_->setRotation(detail::lerp(start_, end_, t));
}

}  // namespace engine
