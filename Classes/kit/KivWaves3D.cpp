/*
 * Builds the engine's depth waves from plain numbers, packing the grid counts into one GridSize.
 */
#include "kit/KivWaves3D.h"

#include <algorithm>

engine::Waves3D* KivWaves3D::applyWaves3D(float duration, int gridWidth, int gridHeight, int waves,
                                          float amplitude) {
    // A wave count of -3 becomes 0 here instead of wrapping to a huge unsigned number.
    return engine::Waves3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                   static_cast<unsigned>(std::max(waves, 0)), amplitude);
}
