/*
 * Wraps an action in easing that springs at the start. The shorter overload leaves the period to
 * the engine's default.
 */
#include "kit/KivEaseElasticIn.h"

engine::Ease* KivEaseElasticIn::applyEaseElasticIn(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::ElasticIn);
}

engine::Ease* KivEaseElasticIn::applyEaseElasticIn(engine::ActionInterval* action, float period) {
    return engine::Ease::create(action, engine::EaseType::ElasticIn, period);
}
