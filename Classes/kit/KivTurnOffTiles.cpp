/*
 * Packs the grid counts into one GridSize, width first, for the engine's factory.
 */
#include "kit/KivTurnOffTiles.h"

engine::TurnOffTiles* KivTurnOffTiles::applyTurnOffTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TurnOffTiles::create(duration, engine::GridSize{gridWidth, gridHeight});
}
