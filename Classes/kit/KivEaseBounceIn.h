// Factory of bounce easing. The action bounces at its start.
#pragma once

#include "engine/ease.h"

class KivEaseBounceIn {
public:
    KivEaseBounceIn() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseBounceIn(engine::ActionInterval* action);
};
