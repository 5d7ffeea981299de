/*
 * Wraps an action in the engine's easing that overshoots, then settles.
 */
#include "kit/KivEaseBackOut.h"

engine::Ease* KivEaseBackOut::applyAction(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::BackOut);
}
