// Tiles sliding into a shuffled order.
#include "engine/shuffle_tiles.h"

#include <numeric>
#include <utility>

#include "engine/tiled_grid3d.h"
#include "effects/grid_random.h"

namespace engine {

// Slides every tile in a straight line from its own cell to a cell picked by a random permutation.
// prepare builds the permutation from the seed, so a seed and a grid size fix the order, and apply
// places the tiles for a given t. At t = 0 all are at home; at t = 1 each cell holds exactly one
// tile.
ShuffleTiles* ShuffleTiles::create(float duration, GridSize size, std::uint64_t seed) {
    return makeAutoreleased<ShuffleTiles>(duration, size, seed);
}

ShuffleTiles::ShuffleTiles(float duration, GridSize size, std::uint64_t seed)
    : GridAction(duration, size, true), seed_(seed) {}

void ShuffleTiles::prepare() {
    const GridSize s = tiles()->size();
    destination_.resize(static_cast<std::size_t>(s.columns) * static_cast<std::size_t>(s.rows));
    // Starting from 0, 1, 2 and so on and then only swapping keeps each cell in the list exactly
    // once, so no two tiles share a destination. A tile may draw its own cell and stay put.
    std::iota(destination_.begin(), destination_.end(), std::size_t{0});
    detail::GridRandom rnd(seed_);
    // Fisher-Yates: every order equally likely.
    for (std::size_t k = destination_.size(); k > 1; --k) std::swap(destination_[k - 1], destination_[rnd.below(k)]);
}

void ShuffleTiles::apply(float t) {
    TiledGrid3D* g = tiles();
    const GridSize s = g->size();
    const Vec2 cell = g->cellSize();
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.columns; ++i) {
            const std::size_t to = destination_[g->tileIndex(i, j)];
            // Splits a row-by-row index: with 4 columns, 6 is column 2 of row 1. The results are
            // made int so that the differences below can be negative.
            const int ti = static_cast<int>(to % static_cast<std::size_t>(s.columns));
            const int tj = static_cast<int>(to / static_cast<std::size_t>(s.columns));
            // With cells 10 wide, a tile going from column 0 to column 3 is shifted by 3 * 10 *
            // 0.5 = 15 at t = 0.5.
            const float dx = static_cast<float>(ti - i) * cell.x * t;
            const float dy = static_cast<float>(tj - j) * cell.y * t;
            GridQuad q = g->originalTile(i, j);
            for (GridVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->x += dx;
                v->y += dy;
            }
            g->setTile(i, j, q);
        }
    }
}

}  // namespace engine
