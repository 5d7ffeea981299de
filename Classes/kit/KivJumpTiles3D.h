// Factory of the chequerboard jumping tiles.
#pragma once

#include "engine/jump_tiles3d.h"

class KivJumpTiles3D {
public:
    KivJumpTiles3D() = delete;

    // jumps negative counts as 0; amplitude in window points. Autoreleased.
    static engine::JumpTiles3D* applyJumpTiles3D(float duration, int gridWidth, int gridHeight, int jumps,
                                                 float amplitude);
};
