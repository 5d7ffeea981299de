// Jittering mesh.
#include "engine/shaky3d.h"

#include <cstdlib>

#include "engine/grid3d.h"
#include "engine/random.h"
#include "effects/grid_random.h"

namespace engine {

// Displaces each mesh vertex by random offsets of its own, drawn anew on every apply whatever time
// is passed in. The create without a seed takes one from the shared generator and forwards to the
// seeded one, which is the form to use for a repeatable run. prepare resets the frame count that
// apply mixes into the seed, so the same sequence of frames follows each prepare.
Shaky3D* Shaky3D::create(float duration, GridSize size, int range, bool shakeZ) {
    return create(duration, size, range, shakeZ, Random::shared().next32());
}

Shaky3D* Shaky3D::create(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed) {
    return makeAutoreleased<Shaky3D>(duration, size, range, shakeZ, seed);
}

// The absolute value keeps the bounds of each draw in order: a range of -5 gives the bounds -5 and
// 5.
Shaky3D::Shaky3D(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed)
    : GridAction(duration, size, false), range_(std::abs(range)), shakeZ_(shakeZ), seed_(seed) {}

void Shaky3D::prepare() { draws_ = 0; }

void Shaky3D::apply(float) {
    Grid3D* g = mesh();
    // A fresh stream per frame, derived from the seed and the frame count, so a
    // run is repeatable frame by frame.
    detail::GridRandom rnd(seed_ * 0x100000001B3ull + ++draws_);
    const GridSize s = g->size();
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.columns; ++i) {
            // Starting from the original vertex keeps the jitter within the range; adding to the
            // current one would let the mesh drift.
            GridVertex v = g->originalVertex(i, j);
            v.x += static_cast<float>(rnd.between(-range_, range_));
            v.y += static_cast<float>(rnd.between(-range_, range_));
            // This draw is skipped without z, so the same seed gives different x and y offsets in
            // the two modes from the second vertex on.
            if (shakeZ_) v.z += static_cast<float>(rnd.between(-range_, range_));
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
