// Factory of the tiles fading out row by row, upward.
#pragma once

#include "engine/tiles_fade.h"

class KivFadeOutUpTiles {
public:
    KivFadeOutUpTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesFade* applyFadeOutUpTiles(float duration, int gridWidth, int gridHeight);
};
