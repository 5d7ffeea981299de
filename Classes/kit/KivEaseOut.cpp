/*
 * Wraps an action in the engine's slow-finish easing, passing rate unchanged.
 */
#include "kit/KivEaseOut.h"

engine::Ease* KivEaseOut::applyEaseOut(engine::ActionInterval* action, float rate) {
    return engine::Ease::create(action, engine::EaseType::RateOut, rate);
}
