// Factory of elastic easing. The plain elastic wrapper: the action keeps linear timing.
#pragma once

#include "engine/ease.h"

class KivEaseElastic {
public:
    KivEaseElastic() = delete;

    // Default period (0.3 of the action's time). Null when action is null. Autoreleased.
    static engine::Ease* applyEaseElastic(engine::ActionInterval* action);
    // period: length of one swing as a fraction of the action's time.
    static engine::Ease* applyEaseElastic(engine::ActionInterval* action, float period);
};
