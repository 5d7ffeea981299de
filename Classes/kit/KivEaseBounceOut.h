// Factory of bounce easing. The action bounces into its end.
#pragma once

#include "engine/ease.h"

class KivEaseBounceOut {
public:
    KivEaseBounceOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseBounceOut(engine::ActionInterval* action);
};
