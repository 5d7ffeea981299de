/*
 * Wraps an action in easing that is slow at both ends.
 */
#include "kit/KivEaseInOut.h"

engine::Ease* KivEaseInOut::applyEaseInOut(engine::ActionInterval* action, float rate) {
    return engine::Ease::create(action, engine::EaseType::RateInOut, rate);
}
