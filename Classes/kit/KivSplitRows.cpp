/*
 * Hands the duration and row count unchanged to the engine's split factory.
 */
#include "kit/KivSplitRows.h"

engine::TilesSplit* KivSplitRows::applySplitRows(float duration, int rows) {
    return engine::TilesSplit::createRows(duration, rows);
}
