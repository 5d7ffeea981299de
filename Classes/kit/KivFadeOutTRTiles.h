// Factory of the tiles fading out toward the top-right corner.
#pragma once

#include "engine/tiles_fade.h"

class KivFadeOutTRTiles {
public:
    KivFadeOutTRTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesFade* applyFadeOutTRTiles(float duration, int gridWidth, int gridHeight);
};
