// Factory of bounce easing. The plain bounce wrapper: the action keeps linear timing.
#pragma once

#include "engine/ease.h"

class KivEaseBounce {
public:
    KivEaseBounce() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseBounce(engine::ActionInterval* action);
};
