// Factory of rate easing: the wrapped action starts and ends slowly.
#pragma once

#include "engine/ease.h"

class KivEaseInOut {
public:
    KivEaseInOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseInOut(engine::ActionInterval* action, float rate);
};
