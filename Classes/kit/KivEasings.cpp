#include "kit/KivEaseElasticInOut.h"

engine::Ease* KivEaseElasticInOut::applyEaseElasticInOut(engine::ActionInterval* action) {
    return engine::Ease::create(action, engine::EaseType::ElasticInOut);
}

engine::Ease* KivEaseElasticInOut::applyEaseElasticInOut(engine::ActionInterval* action, float period) {
    return engine::Ease::create(action, engine::EaseType::ElasticInOut, period);
}
