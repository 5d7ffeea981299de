// Factory of elastic easing. The action springs at both ends.
#pragma once

#include "engine/ease.h"

class KivEaseElasticInOut {
public:
    KivEaseElasticInOut() = delete;

    // Default period (0.3 of the action's time). Null when action is null. Autoreleased.
    static engine::Ease* applyEaseElasticInOut(engine::ActionInterval* action);
    // period: length of one swing as a fraction of the action's time.
    static engine::Ease* applyEaseElasticInOut(engine::ActionInterval* action, float period);
};
