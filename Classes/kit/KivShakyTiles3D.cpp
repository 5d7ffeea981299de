/*
 * Builds the tile version of the shake, packing the grid counts into one GridSize, width first.
 */
#include "kit/KivShakyTiles3D.h"

engine::ShakyTiles3D* KivShakyTiles3D::applyShakyTiles3D(float duration, int gridWidth, int gridHeight,
                                                         int range, bool shakeZ) {
    return engine::ShakyTiles3D::create(duration, engine::GridSize{gridWidth, gridHeight}, range, shakeZ);
}
