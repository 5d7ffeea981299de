/*
 * Wraps an action in the engine's slow-start easing, passing rate unchanged.
 */
#include "kit/KivEaseIn.h"

engine::Ease* KivEaseIn::applyEaseIn(engine::ActionInterval* action, float rate) {
    return engine::Ease::create(action, engine::EaseType::RateIn, rate);
}
