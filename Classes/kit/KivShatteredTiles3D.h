// Factory of the shattered-tiles effect (the picture breaks like glass).
#pragma once

#include "engine/shattered_tiles3d.h"

class KivShatteredTiles3D {
public:
    KivShatteredTiles3D() = delete;

    // range in window points; shakeZ also knocks tiles in depth. Autoreleased.
    static engine::ShatteredTiles3D* applyShatteredTiles3D(float duration, int gridWidth, int gridHeight,
                                                           int range, bool shakeZ);
};
