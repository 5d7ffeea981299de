// Factory of scalings by a factor (multiplying the scale the node has when it starts); factors are plain
// multipliers.
#pragma once

#include "engine/scale.h"

class KivScaleBy {
public:
    KivScaleBy() = delete;

    // Both axes; duration in seconds; autoreleased.
    static engine::Scale* applyScale(float duration, float s);
    // Each axis on its own.
    static engine::Scale* applyScale(float duration, float sx, float sy);
};
