// Factory of straight moves to the point (window points, the parent's space).
#pragma once

#include "engine/move.h"

class KivMoveTo {
public:
    KivMoveTo() = delete;

    // duration in seconds; autoreleased.
    static engine::Move* applyMove(float duration, float x, float y);
};
