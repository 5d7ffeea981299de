/*
 * Packs the two cell counts into one grid size and fixes the upward direction.
 */
#include "kit/KivFadeOutUpTiles.h"

engine::TilesFade* KivFadeOutUpTiles::applyFadeOutUpTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TilesFade::create(duration, engine::GridSize{gridWidth, gridHeight},
                                     engine::TilesFade::Toward::Up);
}
