/*
 * Builds the engine's tile-jumping grid action from plain numbers.
 */
#include "kit/KivJumpTiles3D.h"

#include <algorithm>

engine::JumpTiles3D* KivJumpTiles3D::applyJumpTiles3D(float duration, int gridWidth, int gridHeight,
                                                      int jumps, float amplitude) {
    // Clamping comes before the cast, since -1 cast straight to unsigned would become a huge
    // count; here it gives 0.
    return engine::JumpTiles3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                       static_cast<unsigned>(std::max(jumps, 0)), amplitude);
}
