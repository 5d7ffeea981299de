// Factory of the half-turn flip about the vertical centre line.
#pragma once

#include "engine/flip3d.h"

class KivFlipX3D {
public:
    KivFlipX3D() = delete;

    // duration in seconds; autoreleased.
    static engine::Flip3D* applyFlipX3D(float duration);
};
