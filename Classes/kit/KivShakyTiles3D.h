// Factory of the shaking-tiles effect.
#pragma once

#include "engine/shaky_tiles3d.h"

class KivShakyTiles3D {
public:
    KivShakyTiles3D() = delete;

    // range in window points; shakeZ also shakes in depth. Autoreleased.
    static engine::ShakyTiles3D* applyShakyTiles3D(float duration, int gridWidth, int gridHeight, int range,
                                                   bool shakeZ);
};
