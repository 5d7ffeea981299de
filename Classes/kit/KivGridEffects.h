// Factory of the ripple grid effect (rings spreading from a centre).
#pragma once

#include "engine/ripple3d.h"

class KivRipple3D {
public:
    KivRipple3D() = delete;

    // centre in the node's space and radius in window points; waves: rings over the
    // duration (negative counts as 0). Autoreleased.
    static engine::Ripple3D* applyRipple3D(float duration, int gridWidth, int gridHeight, float centreX,
                                           float centreY, float radius, int waves, float amplitude);
};
