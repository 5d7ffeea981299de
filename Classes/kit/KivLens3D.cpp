/*
 * Packs the grid size and the lens centre into engine values and builds the lens action, passing
 * the numbers on unclamped.
 */
#include "kit/KivLens3D.h"

engine::Lens3D* KivLens3D::applyLens3D(float duration, int gridWidth, int gridHeight, float centreX,
                                       float centreY, float radius) {
    return engine::Lens3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                  engine::Vec2(centreX, centreY), radius);
}
