// Factory of rotations by an angle; degrees, clockwise.
#pragma once

#include "engine/rotate.h"

class KivRotateBy {
public:
    KivRotateBy() = delete;

    // duration in seconds; autoreleased.
    static engine::Rotate* applyRotate(float duration, float degrees);
};
