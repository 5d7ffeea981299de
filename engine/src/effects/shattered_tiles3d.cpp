// Tiles knocked aside once.
#include "engine/shattered_tiles3d.h"

#include <cstdlib>

#include "engine/random.h"
#include "engine/tiled_grid3d.h"
#include "effects/grid_random.h"

namespace engine {

// Knocks each tile aside by one random offset and holds it there. prepare draws the offsets into a
// table and apply adds them to the original tiles, so the picture is the same at every t. prepare
// has to run before apply, which looks the table up without checking its size.
ShatteredTiles3D* ShatteredTiles3D::create(float duration, GridSize size, int range, bool shakeZ) {
    return create(duration, size, range, shakeZ, Random::shared().next32());
}

ShatteredTiles3D* ShatteredTiles3D::create(float duration, GridSize size, int range, bool shakeZ,
                                           std::uint64_t seed) {
    return makeAutoreleased<ShatteredTiles3D>(duration, size, range, shakeZ, seed);
}

ShatteredTiles3D::ShatteredTiles3D(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed)
    : GridAction(duration, size, true), range_(std::abs(range)), shakeZ_(shakeZ), seed_(seed) {}

void ShatteredTiles3D::prepare() {
    // The size is read from the live grid, not from the one asked for: a tiled grid that would be
    // too fine makes itself coarser.
    const GridSize s = tiles()->size();
    // Seeding with seed_ alone, without a frame count, makes every prepare produce the same
    // offsets.
    detail::GridRandom rnd(seed_);
    offsets_.assign(static_cast<std::size_t>(s.columns) * static_cast<std::size_t>(s.rows), GridVertex{});
    for (GridVertex& o : offsets_) {
        o.x = static_cast<float>(rnd.between(-range_, range_));
        o.y = static_cast<float>(rnd.between(-range_, range_));
        // z takes no draw when it is off, so switching it changes the x and y offsets of the later
        // tiles too.
        o.z = shakeZ_ ? static_cast<float>(rnd.between(-range_, range_)) : 0.0f;
    }
}

void ShatteredTiles3D::apply(float) {
    TiledGrid3D* g = tiles();
    const GridSize s = g->size();
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.columns; ++i) {
            // The same index has to stay below columns * rows, the length given to the table in
            // prepare.
            const GridVertex& o = offsets_[g->tileIndex(i, j)];
            GridQuad q = g->originalTile(i, j);
            for (GridVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->x += o.x;
                v->y += o.y;
                v->z += o.z;
            }
            g->setTile(i, j, q);
        }
    }
}

}  // namespace engine
