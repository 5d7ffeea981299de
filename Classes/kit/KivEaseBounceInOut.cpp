/*
 * Wraps an action in the engine's easing that bounces at both ends.
 */
#include "kit/KivEaseBounceInOut.h"

engine::Ease* KivEaseBounceInOut::applyEaseBounceInOut(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BounceInOut);
}
