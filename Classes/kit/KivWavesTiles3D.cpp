/*
 * Builds the engine's tile waves from plain numbers, packing the grid counts into one GridSize.
 */
#include "kit/KivWavesTiles3D.h"

#include <algorithm>

engine::WavesTiles3D* KivWavesTiles3D::applyWavesTiles3D(float duration, int gridWidth, int gridHeight,
                                                         int waves, float amplitude) {
    // std::max must run on the signed value; after the cast a negative count could no longer be
    // recognised.
    return engine::WavesTiles3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                        static_cast<unsigned>(std::max(waves, 0)), amplitude);
}
