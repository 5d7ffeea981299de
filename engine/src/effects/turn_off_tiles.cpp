// Tiles switching off in a shuffled order.
#include "engine/turn_off_tiles.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/random.h"
#include "engine/tiled_grid3d.h"
#include "effects/grid_random.h"

namespace engine {

// Collapses the tiles of a grid one after another in a shuffled order. prepare() builds the order
// from the seed and must run before apply(), since an empty order switches nothing off.
// tilesOffAt() turns time into a count, and apply() collapses that many tiles from the front of
// the order.
TurnOffTiles* TurnOffTiles::create(float duration, GridSize size) {
    return create(duration, size, Random::shared().next32());
}

TurnOffTiles* TurnOffTiles::create(float duration, GridSize size, std::uint64_t seed) {
    return makeAutoreleased<TurnOffTiles>(duration, size, seed);
}

TurnOffTiles::TurnOffTiles(float duration, GridSize size, std::uint64_t seed)
    : GridAction(duration, size, true), seed_(seed) {}

void TurnOffTiles::prepare() {
    const GridSize s = tiles()->size();
    order_.resize(static_cast<std::size_t>(s.columns) * static_cast<std::size_t>(s.rows));
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    detail::GridRandom rnd(seed_);
    // Fisher-Yates shuffle from the back: each place swaps with one at or before it, so every tile
    // stays in the order exactly once.
    for (std::size_t k = order_.size(); k > 1; --k) std::swap(order_[k - 1], order_[rnd.below(k)]);
}

std::size_t TurnOffTiles::tilesOffAt(float t) const {
    const double n = static_cast<double>(order_.size());
    // The small allowance makes t = 1 reached by summed frame times count fully.
    const double off = std::floor(std::clamp(static_cast<double>(t), 0.0, 1.0) * n + 1e-6);
    return static_cast<std::size_t>(std::min(off, n));
}

void TurnOffTiles::apply(float t) {
    TiledGrid3D* g = tiles();
    // Starting from the whole grid makes the picture depend on t alone, so tiles come back if t
    // goes down.
    g->restoreOriginal();
    const std::size_t off = tilesOffAt(t);
    const int cols = g->size().columns;
    for (std::size_t k = 0; k < off; ++k) {
        // Entries count tiles row by row: with 8 columns, 19 is column 3 of row 2.
        const int i = static_cast<int>(order_[k] % static_cast<std::size_t>(cols));
        const int j = static_cast<int>(order_[k] / static_cast<std::size_t>(cols));
        const GridQuad o = g->originalTile(i, j);
        // A tile switched off collapses onto its bottom-left corner: no area, nothing drawn.
        g->setTile(i, j, GridQuad{o.bl, o.bl, o.bl, o.bl});
    }
}

}  // namespace engine
