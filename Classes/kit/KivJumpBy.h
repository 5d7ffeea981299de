// Factory of hopping moves by an offset (window points, the parent's space).
#pragma once

#include "engine/jump.h"

class KivJumpBy {
public:
    KivJumpBy() = delete;

    // duration in seconds; height in window points above the straight line;
    // jumps is the number of hops. Autoreleased.
    static engine::Jump* applyJump(float duration, float x, float y, float height, int jumps);
};
