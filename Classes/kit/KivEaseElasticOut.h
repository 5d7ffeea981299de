// Factory of elastic easing. The action springs past its end and settles.
#pragma once

#include "engine/ease.h"

class KivEaseElasticOut {
public:
    KivEaseElasticOut() = delete;

    // Default period (0.3 of the action's time). Null when action is null. Autoreleased.
    static engine::Ease* applyEaseElasticOut(engine::ActionInterval* action);
    // period: length of one swing as a fraction of the action's time.
    static engine::Ease* applyEaseElasticOut(engine::ActionInterval* action, float period);
};
