/*
 * Builds the engine's liquid grid action from plain numbers.
 */
#include "kit/KivLiquid.h"

#include <algorithm>

engine::Liquid* KivLiquid::applyLiquid(float duration, int gridWidth, int gridHeight, int waves,
                                       float amplitude) {
    // A negative wave count must be raised to 0 before the cast, or it would wrap to a huge one.
    return engine::Liquid::create(duration, engine::GridSize{gridWidth, gridHeight},
                                  static_cast<unsigned>(std::max(waves, 0)), amplitude);
}
