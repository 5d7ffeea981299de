// Factory of the tiles switching off in random order.
#pragma once

#include "engine/turn_off_tiles.h"

class KivTurnOffTiles {
public:
    KivTurnOffTiles() = delete;

    // duration in seconds; autoreleased.
    static engine::TurnOffTiles* applyTurnOffTiles(float duration, int gridWidth, int gridHeight);
};
