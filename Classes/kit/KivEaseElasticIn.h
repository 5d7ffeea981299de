// Factory of elastic easing. The action winds up like a spring first.
#pragma once

#include "engine/ease.h"

class KivEaseElasticIn {
public:
    KivEaseElasticIn() = delete;

    // Default period (0.3 of the action's time). Null when action is null. Autoreleased.
    static engine::Ease* applyEaseElasticIn(engine::ActionInterval* action);
    // period: length of one swing as a fraction of the action's time.
    static engine::Ease* applyEaseElasticIn(engine::ActionInterval* action, float period);
};
