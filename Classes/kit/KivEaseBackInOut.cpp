/*
 * Wraps an action in the engine's back easing for both ends.
 */
#include "kit/KivEaseBackInOut.h"

engine::Ease* KivEaseBackInOut::applyAction(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BackInOut);
}
