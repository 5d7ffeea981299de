// Factory of the shuffled-tiles effect.
#pragma once

#include "engine/shuffle_tiles.h"

class KivShuffleTiles {
public:
    KivShuffleTiles() = delete;

    // The same seed gives the same shuffle. Autoreleased.
    static engine::ShuffleTiles* applyShuffleTiles(float duration, int gridWidth, int gridHeight,
                                                   unsigned seed);
};
