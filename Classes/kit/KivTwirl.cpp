/*
 * Builds the engine's twirl from plain numbers, packing the grid counts and the centre into engine
 * types.
 */
#include "kit/KivTwirl.h"

#include <algorithm>

engine::Twirl* KivTwirl::applyTwirl(float duration, int gridWidth, int gridHeight, float centreX,
                                    float centreY, int twirls, float amplitude) {
    // Clamped before the cast: -1 would otherwise turn into a huge unsigned count.
    return engine::Twirl::create(duration, engine::GridSize{gridWidth, gridHeight},
                                 engine::Vec2(centreX, centreY), static_cast<unsigned>(std::max(twirls, 0)),
                                 amplitude);
}
