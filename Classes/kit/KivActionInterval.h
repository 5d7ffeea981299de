// Factory of a bare timed action: it changes nothing for its duration
// (a pause, the simplest timed action the engine has).
#pragma once

#include "engine/delay.h"

class KivActionInterval {
public:
    KivActionInterval() = delete;

    // duration in seconds; autoreleased.
    static engine::ActionInterval* applyActionInterval(float duration);
};
