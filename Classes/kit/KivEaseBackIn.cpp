/*
 * Wraps an action in the engine's easing that pulls back first.
 */
#include "kit/KivEaseBackIn.h"

engine::Ease* KivEaseBackIn::applyAction(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BackIn);
}
