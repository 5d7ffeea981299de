// Factory of the half-turn flip about the horizontal centre line.
#pragma once

#include "engine/flip3d.h"

class KivFlipY3D {
public:
    KivFlipY3D() = delete;

    // duration in seconds; autoreleased.
    static engine::Flip3D* applyFlipY3D(float duration);
};
