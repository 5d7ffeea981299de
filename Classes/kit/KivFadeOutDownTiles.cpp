/*
 * Packs the two cell counts into one grid size and fixes the downward direction.
 */
#include "kit/KivFadeOutDownTiles.h"

engine::TilesFade* KivFadeOutDownTiles::applyFadeOutDownTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TilesFade::create(duration, engine::GridSize{gridWidth, gridHeight},
                                     engine::TilesFade::Toward::Down);
}
