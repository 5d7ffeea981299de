// Factory of the flat-waves grid effect.
#pragma once

#include "engine/waves.h"

class KivWaves {
public:
    KivWaves() = delete;

    // horizontal waves push the picture up and down, vertical ones sideways; waves
    // negative counts as 0; amplitude in window points. Autoreleased.
    static engine::Waves* applyWaves(float duration, int gridWidth, int gridHeight, int waves,
                                     float amplitude, bool horizontal, bool vertical);
};
