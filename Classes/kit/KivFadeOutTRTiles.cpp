/*
 * Packs the two cell counts into one grid size and fixes the top-right direction.
 */
#include "kit/KivFadeOutTRTiles.h"

engine::TilesFade* KivFadeOutTRTiles::applyFadeOutTRTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TilesFade::create(duration, engine::GridSize{gridWidth, gridHeight},
                                     engine::TilesFade::Toward::TopRight);
}
