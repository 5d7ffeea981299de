// Jittering tiles.
#include "engine/shaky_tiles3d.h"

#include <cstdlib>

#include "engine/random.h"
#include "engine/tiled_grid3d.h"
#include "effects/grid_random.h"

namespace engine {

// Shakes the tiles of a tiled grid as rigid pieces, with new random offsets on every apply. One
// offset is drawn per tile and added to all four corners of its original quad, so a tile keeps its
// shape while gaps and overlaps open between neighbours. The frame count in draws_ gives each
// apply its own random stream, and prepare sets it back to make the sequence repeat.
ShakyTiles3D* ShakyTiles3D::create(float duration, GridSize size, int range, bool shakeZ) {
    return create(duration, size, range, shakeZ, Random::shared().next32());
}

ShakyTiles3D* ShakyTiles3D::create(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed) {
    return makeAutoreleased<ShakyTiles3D>(duration, size, range, shakeZ, seed);
}

ShakyTiles3D::ShakyTiles3D(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed)
    : GridAction(duration, size, true), range_(std::abs(range)), shakeZ_(shakeZ), seed_(seed) {}

void ShakyTiles3D::prepare() { draws_ = 0; }

void ShakyTiles3D::apply(float) {
    TiledGrid3D* g = tiles();
    // The increment comes first, so the first frame after prepare uses 1. The ull factor makes the
    // arithmetic unsigned, where overflow wraps with a defined result.
    detail::GridRandom rnd(seed_ * 0x100000001B3ull + ++draws_);
    const GridSize s = g->size();
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.columns; ++i) {
            // Separate statements fix the order of the draws; as arguments of a single call they
            // could be evaluated in any order, and a seed would no longer fix the picture.
            const float dx = static_cast<float>(rnd.between(-range_, range_));
            const float dy = static_cast<float>(rnd.between(-range_, range_));
            const float dz = shakeZ_ ? static_cast<float>(rnd.between(-range_, range_)) : 0.0f;
            GridQuad q = g->originalTile(i, j);
            for (GridVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                v->x += dx;
                v->y += dy;
                v->z += dz;
            }
            g->setTile(i, j, q);
        }
    }
}

}  // namespace engine
