/*
 * Packs the two grid counts into one GridSize, width first, and forwards the rest unchanged.
 */
#include "kit/KivShaky3D.h"

engine::Shaky3D* KivShaky3D::applyShaky3D(float duration, int gridWidth, int gridHeight, int range,
                                          bool shakeZ) {
    return engine::Shaky3D::create(duration, engine::GridSize{gridWidth, gridHeight}, range, shakeZ);
}
