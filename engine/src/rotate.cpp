// Rotation over time; "to" takes the shortest way.
#include "engine/rotate.h"

#include <cmath>

#include "action_math.h"
#include "engine/node.h"

namespace engine {

Rotate* Rotate::createTo(float duration, float degrees) { return makeAutoreleased<Rotate>(duration, degrees, false); }

Rotate* Rotate::createBy(float duration, float degrees) { return makeAutoreleased<Rotate>(duration, degrees, true); }

Rotate::Rotate(float duration, float degrees, bool relative)
    : ActionInterval(duration), degrees_(degrees), relative_(relative) {}

float Rotate::shortestTurn(float startDegrees, float targetDegrees) {
    float turn = targetDegrees - std::fmod(startDegrees, 360.0f);
    turn = std::fmod(turn, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return turn;
}

void Rotate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const float current = target->rotation();
    if (relative_) {
        start_ = current;
        end_ = current + degrees_;
    } else {
        // Continue from the current angle brought into (-360, 360), so the
        // node never spins through extra turns it has accumulated.
        start_ = std::fmod(current, 360.0f);
        end_ = start_ + shortestTurn(current, degrees_);
    }
}

void Rotate::update(float t) {
    if (target_) target_->setRotation(detail::lerp(start_, end_, t));
}

}  // namespace engine
