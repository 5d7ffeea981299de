// Colour changes over time.
#include "engine/tint.h"

#include "actions/action_math.h"
#include "engine/node.h"

namespace engine {

// Changes a node's colour channel by channel, from the colour found at start to an end colour.
// Both factories store plain ints, so a relative change may be negative.
Tint* Tint::createTo(float duration, Color3B c) { return makeAutoreleased<Tint>(duration, c.r, c.g, c.b, false); }

Tint* Tint::createBy(float duration, int red, int green, int blue) {
    return makeAutoreleased<Tint>(duration, red, green, blue, true);
}

Tint::Tint(float duration, int red, int green, int blue, bool relative)
    : ActionInterval(duration), value_{red, green, blue}, relative_(relative) {}

void Tint::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B c = target->color();
    const float start[3] = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
    for (int k = 0; k < 3; ++k) {
        from_[k] = start[k];
        // The end of a relative tint is not clamped: 200 plus 100 is kept as 300, so halfway the
        // channel is already at 250. The conversion to a byte waits until update().
        to_[k] = relative_ ? start[k] + static_cast<float>(value_[k]) : static_cast<float>(value_[k]);
    }
}

void Tint::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B{detail::toByte(detail::lerp(from_[0], to_[0], t)),
                              detail::toByte(detail::lerp(from_[1], to_[1], t)),
                              detail::toByte(detail::lerp(from_[2], to_[2], t))});
}

}  // namespace engine
