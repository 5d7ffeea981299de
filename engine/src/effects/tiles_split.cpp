// Rows or columns sliding apart.
#include "engine/tiles_split.h"

#include "engine/tiled_grid3d.h"

namespace engine {

// Cuts the content into full-width rows or full-height columns and slides neighbouring strips in
// opposite directions. The axis decides both the grid, one tile wide or one tile high, and the
// direction of the slide in apply. The shift grows to the whole content width or height, so at t =
// 1 every strip has left the area it started in.
TilesSplit* TilesSplit::createRows(float duration, int rows) {
    return makeAutoreleased<TilesSplit>(duration, rows, Axis::Rows);
}

TilesSplit* TilesSplit::createColumns(float duration, int columns) {
    return makeAutoreleased<TilesSplit>(duration, columns, Axis::Columns);
}

TilesSplit::TilesSplit(float duration, int count, Axis axis)
    : GridAction(duration, axis == Axis::Rows ? GridSize{1, count} : GridSize{count, 1}, true), axis_(axis) {}

void TilesSplit::apply(float t) {
    TiledGrid3D* g = tiles();
    const GridSize s = g->size();
    const Size content = g->contentSize();
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.columns; ++i) {
            GridQuad q = g->originalTile(i, j);
            float dx = 0, dy = 0;
            // Even strips go the positive way: with a width of 300 and t = 0.5, rows 0 and 2 are
            // shifted by 150 and row 1 by -150.
            if (axis_ == Axis::Rows) dx = (j % 2 == 0 ? 1.0f : -1.0f) * content.width * t;
            else dy = (i % 2 == 0 ? 1.0f : -1.0f) * content.height * t;
            for (GridVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->x += dx;
                v->y += dy;
            }
            g->setTile(i, j, q);
        }
    }
}

}  // namespace engine
