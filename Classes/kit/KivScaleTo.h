// Factory of scalings to a factor; factors are plain multipliers.
#pragma once

#include "engine/scale.h"

class KivScaleTo {
public:
    KivScaleTo() = delete;

    // Both axes; duration in seconds; autoreleased.
    static engine::Scale* applyScale(float duration, float s);
    // Each axis on its own.
    static engine::Scale* applyScale(float duration, float sx, float sy);
};
