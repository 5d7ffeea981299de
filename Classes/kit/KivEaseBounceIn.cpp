/*
 * Wraps an action in the engine's easing that bounces at the start.
 */
#include "kit/KivEaseBounceIn.h"

engine::Ease* KivEaseBounceIn::applyEaseBounceIn(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BounceIn);
}
