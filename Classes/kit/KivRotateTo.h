// Factory of rotations to an angle (the shorter way round); degrees, clockwise.
#pragma once

#include "engine/rotate.h"

class KivRotateTo {
public:
    KivRotateTo() = delete;

    // duration in seconds; autoreleased.
    static engine::Rotate* applyRotate(float duration, float degrees);
};
