// A grid of separate tiles over a node's content: the grid of the tile effects
// (tile fades, shuffle, turn-off, split rows and columns, jumping tiles).
//
// Tile (i, j), i = 0..columns-1 from left to right and j = 0..rows-1 from
// bottom to top, has tile index j * columns + i; its four corners are the
// vertices 4 * index + 0 (bottom-left), + 1 (bottom-right), + 2 (top-left) and
// + 3 (top-right). Each tile is drawn as the triangles (bl, br, tr) and
// (bl, tr, tl), so tiles can move apart without stretching the picture.
// Game thread only.
#pragma once

#include "engine/grid_base.h"

namespace engine {

// The corners of one tile.
struct GridQuad {
    GridVertex bl, br, tl, tr;
    constexpr bool operator==(const GridQuad&) const = default;
};

class TiledGrid3D : public GridBase {
public:
    // size is reduced (with a warning in the log) until the tiles fit 16-bit indices.
    static TiledGrid3D* create(GridSize size, Size contentSize);  // autoreleased
    TiledGrid3D(GridSize size, Size contentSize);

    GridQuad tile(int i, int j) const { return quadAt(vertices_, i, j); }
    GridQuad originalTile(int i, int j) const { return quadAt(originalVertices_, i, j); }
    void setTile(int i, int j, const GridQuad& q);

    std::size_t tileIndex(int i, int j) const {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(size_.columns) +
               static_cast<std::size_t>(i);
    }

private:
    GridQuad quadAt(const std::vector<GridVertex>& v, int i, int j) const {
        const std::size_t k = tileIndex(i, j) * 4;
        return {v[k], v[k + 1], v[k + 2], v[k + 3]};
    }
};

}  // namespace engine
