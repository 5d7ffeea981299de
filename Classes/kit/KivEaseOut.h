// Factory of rate easing: the wrapped action ends slowly (t^(1/rate)).
#pragma once

#include "engine/ease.h"

class KivEaseOut {
public:
    KivEaseOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseOut(engine::ActionInterval* action, float rate);
};
