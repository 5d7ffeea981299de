/*
 * Wraps an action in the engine's undirected elastic type, with the period either given or left to
 * the engine.
 */
#include "kit/KivEasings.h"

engine::Ease* KivEaseElastic::applyEaseElastic(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::Elastic);
}

engine::Ease* KivEaseElastic::applyEaseElastic(engine::ActionInterval* action, float period) {
    return engine::Ease::create(action, engine::EaseType::Elastic, period);
}
