/*
 * Builds the engine's flat waves from plain numbers and passes both direction flags on
 * independently.
 */
#include "kit/KivWaves.h"

#include <algorithm>

engine::Waves* KivWaves::applyWaves(float duration, int gridWidth, int gridHeight, int waves, float amplitude,
                                    bool horizontal, bool vertical) {
    // The clamp comes before the cast, since a negative int would wrap to a huge count.
    return engine::Waves::create(duration, engine::GridSize{gridWidth, gridHeight},
                                 static_cast<unsigned>(std::max(waves, 0)), amplitude, horizontal, vertical);
}
