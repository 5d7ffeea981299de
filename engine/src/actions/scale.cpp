// Scale changes over time.
#include "engine/scale.h"

#include "actions/action_math.h"
#include "engine/node.h"

namespace engine {

// Changes a node's two scale factors separately, from the values found at start to their end
// values. The factories with one number use it for both axes, and the relative flag chooses
// between an end value and a factor.
Scale* Scale::createTo(float duration, float scale) { return makeAutoreleased<Scale>(duration, scale, scale, false); }

Scale* Scale::createTo(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<Scale>(duration, scaleX, scaleY, false);
}

Scale* Scale::createBy(float duration, float factor) { return makeAutoreleased<Scale>(duration, factor, factor, true); }

Scale* Scale::createBy(float duration, float factorX, float factorY) {
    return makeAutoreleased<Scale>(duration, factorX, factorY, true);
}

Scale::Scale(float duration, float x, float y, bool relative)
    : ActionInterval(duration), x_(x), y_(y), relative_(relative) {}

void Scale::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
    // Relative scaling multiplies rather than adds: a factor of 2 on a scale of 1.5 ends at 3, and
    // a scale of 0 stays 0.
    endX_ = relative_ ? startX_ * x_ : x_;
    endY_ = relative_ ? startY_ * y_ : y_;
}

void Scale::update(float t) {
    if (!target_) return;
    target_->setScaleX(detail::lerp(startX_, endX_, t));
    target_->setScaleY(detail::lerp(startY_, endY_, t));
}

}  // namespace engine
