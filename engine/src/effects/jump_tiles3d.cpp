// Chequerboard jumping tiles.
#include "engine/jump_tiles3d.h"

#include "engine/tiled_grid3d.h"
#include "effects/grid_math.h"

namespace engine {

// Moves tiles along z in a chequerboard, neighbours going opposite ways, by a sine that runs one
// full cycle per jump.
JumpTiles3D* JumpTiles3D::create(float duration, GridSize size, unsigned jumps, float amplitude) {
    return makeAutoreleased<JumpTiles3D>(duration, size, jumps, amplitude);
}

JumpTiles3D::JumpTiles3D(float duration, GridSize size, unsigned jumps, float amplitude)
    : GridAction(duration, size, true), jumps_(jumps), amplitude_(amplitude) {}

void JumpTiles3D::apply(float t) {
    TiledGrid3D* g = tiles();
    // With 2 jumps, t = 0.125 gives a phase of a quarter cycle, so z is at its full height.
    const float z = amplitude_ * amplitudeRate_ * std::sin(detail::wavePhase(t, static_cast<float>(jumps_)));
    const GridSize s = g->size();
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.columns; ++i) {
            GridQuad q = g->originalTile(i, j);
            const float dz = (i + j) % 2 == 0 ? z : -z;
            // All four corners shift equally, so a tile stays flat and keeps its shape.
            for (GridVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->z += dz;
            g->setTile(i, j, q);
        }
    }
}

}  // namespace engine
