// Factory of the tiles fading out row by row, downward.
#pragma once

#include "engine/tiles_fade.h"

class KivFadeOutDownTiles {
public:
    KivFadeOutDownTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesFade* applyFadeOutDownTiles(float duration, int gridWidth, int gridHeight);
};
