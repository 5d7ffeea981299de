// Factory of the picture splitting into columns that slide out vertically.
#pragma once

#include "engine/tiles_split.h"

class KivSplitCols {
public:
    KivSplitCols() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesSplit* applySplitCols(float duration, int columns);
};
