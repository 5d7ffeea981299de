// Factory of hopping moves to a point (window points, the parent's space).
#pragma once

#include "engine/jump.h"

class KivJumpTo {
public:
    KivJumpTo() = delete;

    // duration in seconds; height in window points above the straight line;
    // jumps is the number of hops. Autoreleased.
    static engine::Jump* applyJump(float duration, float x, float y, float height, int jumps);
};
