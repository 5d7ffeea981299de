/*
 * Packs the two cell counts into one grid size and fixes the bottom-left direction.
 */
#include "kit/KivFadeOutBLTiles.h"

engine::TilesFade* KivFadeOutBLTiles::applyFadeOutBLTiles(float duration, int gridWidth, int gridHeight) {
    return engine::TilesFade::create(duration, engine::GridSize{gridWidth, gridHeight},
                                     engine::TilesFade::Toward::BottomLeft);
}
