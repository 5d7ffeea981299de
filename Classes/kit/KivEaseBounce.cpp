/*
 * Wraps an action in the engine's undirected bounce type.
 */
#include "kit/KivEaseBounce.h"

engine::Ease* KivEaseBounce::applyEaseBounce(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::Bounce);
}
