// Factory of the liquid grid effect (the inside sways, the outline stays).
#pragma once

#include "engine/liquid.h"

class KivLiquid {
public:
    KivLiquid() = delete;

    // waves: cycles over the duration (negative counts as 0); amplitude in window points. Autoreleased.
    static engine::Liquid* applyLiquid(float duration, int gridWidth, int gridHeight, int waves,
                                       float amplitude);
};
