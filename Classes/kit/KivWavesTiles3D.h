// Factory of the depth waves running over the tiles.
#pragma once

#include "engine/waves_tiles3d.h"

class KivWavesTiles3D {
public:
    KivWavesTiles3D() = delete;

    // waves negative counts as 0; amplitude in window points. Autoreleased.
    static engine::WavesTiles3D* applyWavesTiles3D(float duration, int gridWidth, int gridHeight, int waves,
                                                   float amplitude);
};
