/*
 * Hands the duration and column count unchanged to the engine's split factory.
 */
#include "kit/KivSplitCols.h"

engine::TilesSplit* KivSplitCols::applySplitCols(float duration, int columns) {
    return engine::TilesSplit::createColumns(duration, columns);
}
