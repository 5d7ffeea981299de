// Factory of the magnifying-lens grid effect.
#pragma once

#include "engine/lens3d.h"

class KivLens3D {
public:
    KivLens3D() = delete;

    // centre in the node's space and radius in window points. Autoreleased.
    static engine::Lens3D* applyLens3D(float duration, int gridWidth, int gridHeight, float centreX,
                                       float centreY, float radius);
};
