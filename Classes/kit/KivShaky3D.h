// Factory of the shaking-mesh grid effect.
#pragma once

#include "engine/shaky3d.h"

class KivShaky3D {
public:
    KivShaky3D() = delete;

    // range in window points; shakeZ also shakes in depth. Autoreleased.
    static engine::Shaky3D* applyShaky3D(float duration, int gridWidth, int gridHeight, int range,
                                         bool shakeZ);
};
