/*
 * Packs the grid counts into one GridSize, width first, and forwards range and depth flag
 * unchanged.
 */
#include "kit/KivShatteredTiles3D.h"

engine::ShatteredTiles3D* KivShatteredTiles3D::applyShatteredTiles3D(float duration, int gridWidth,
                                                                     int gridHeight, int range, bool shakeZ) {
    return engine::ShatteredTiles3D::create(duration, engine::GridSize{gridWidth, gridHeight}, range, shakeZ);
}
