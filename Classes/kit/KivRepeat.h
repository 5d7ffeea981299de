// Factory of an action repeated a number of times in a row.
#pragma once

#include "engine/repeat.h"

class KivRepeat {
public:
    KivRepeat() = delete;

    // Each round reads the node afresh; null when action is null. Autoreleased.
    static engine::Repeat* applyRepeat(engine::FiniteTimeAction* action, unsigned times);
};
