// Factory of the tiles fading out toward the bottom-left corner.
#pragma once

#include "engine/tiles_fade.h"

class KivFadeOutBLTiles {
public:
    KivFadeOutBLTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesFade* applyFadeOutBLTiles(float duration, int gridWidth, int gridHeight);
};
