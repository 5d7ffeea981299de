// Factory of rate easing: the wrapped action starts slowly (t^rate).
#pragma once

#include "engine/ease.h"

class KivEaseIn {
public:
    KivEaseIn() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseIn(engine::ActionInterval* action, float rate);
};
