// Factory of straight moves by the offset (window points, the parent's space).
#pragma once

#include "engine/move.h"

class KivMoveBy {
public:
    KivMoveBy() = delete;

    // duration in seconds; autoreleased.
    static engine::Move* applyMove(float duration, float x, float y);
};
