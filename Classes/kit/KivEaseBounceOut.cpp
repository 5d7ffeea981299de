/*
 * Wraps an action in the engine's easing that bounces into the end.
 */
#include "kit/KivEaseBounceOut.h"

engine::Ease* KivEaseBounceOut::applyEaseBounceOut(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BounceOut);
}
