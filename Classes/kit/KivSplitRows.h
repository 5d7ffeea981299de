// Factory of the picture splitting into rows that slide out sideways.
#pragma once

#include "engine/tiles_split.h"

class KivSplitRows {
public:
    KivSplitRows() = delete;

    // duration in seconds; autoreleased.
    static engine::TilesSplit* applySplitRows(float duration, int rows);
};
