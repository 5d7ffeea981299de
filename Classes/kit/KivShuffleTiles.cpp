/*
 * Packs the grid counts into one GridSize, width first, and passes the caller's seed on unchanged.
 */
#include "kit/KivShuffleTiles.h"

engine::ShuffleTiles* KivShuffleTiles::applyShuffleTiles(float duration, int gridWidth, int gridHeight,
                                                         unsigned seed) {
    return engine::ShuffleTiles::create(duration, engine::GridSize{gridWidth, gridHeight}, seed);
}
