// Factory of bounce easing. The action bounces at both ends.
#pragma once

#include "engine/ease.h"

class KivEaseBounceInOut {
public:
    KivEaseBounceInOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseBounceInOut(engine::ActionInterval* action);
};
