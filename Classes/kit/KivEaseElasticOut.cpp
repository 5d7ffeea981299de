/*
 * Wraps an action in easing that springs past the end. The shorter overload leaves the period to
 * the engine's default.
 */
#include "kit/KivEaseElasticOut.h"

engine::Ease* KivEaseElasticOut::applyEaseElasticOut(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::ElasticOut);
}

engine::Ease* KivEaseElasticOut::applyEaseElasticOut(engine::ActionInterval* action, float period) {
    return engine::Ease::create(action, engine::EaseType::ElasticOut, period);
}
