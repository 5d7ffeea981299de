// Factory of pauses, mostly the first part of a sequence.
#pragma once

#include "engine/delay.h"

class KivDelayTime {
public:
    KivDelayTime() = delete;

    // duration in seconds; autoreleased.
    static engine::Delay* applyDelayTime(float duration);
};
