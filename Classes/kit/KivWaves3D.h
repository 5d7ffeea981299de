// Factory of the diagonal depth-waves grid effect.
#pragma once

#include "engine/waves3d.h"

class KivWaves3D {
public:
    KivWaves3D() = delete;

    // waves: cycles over the duration (negative counts as 0); amplitude in window points. Autoreleased.
    static engine::Waves3D* applyWaves3D(float duration, int gridWidth, int gridHeight, int waves,
                                         float amplitude);
};
