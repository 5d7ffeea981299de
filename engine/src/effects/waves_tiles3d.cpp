// Tiles riding waves in depth.
#include "engine/waves_tiles3d.h"

#include "engine/tiled_grid3d.h"
#include "effects/grid_math.h"

namespace engine {

// Lifts and lowers whole tiles in depth along a sine wave. apply() takes the height and phase from
// t, then shifts each tile from its original position, so earlier calls leave no trace.
WavesTiles3D* WavesTiles3D::create(float duration, GridSize size, unsigned waves, float amplitude) {
    return makeAutoreleased<WavesTiles3D>(duration, size, waves, amplitude);
}

WavesTiles3D::WavesTiles3D(float duration, GridSize size, unsigned waves, float amplitude)
    : GridAction(duration, size, true), waves_(waves), amplitude_(amplitude) {}

void WavesTiles3D::apply(float t) {
    TiledGrid3D* g = tiles();
    const float height = amplitude_ * amplitudeRate_ * detail::swell(t);
    const float phase = detail::wavePhase(t, static_cast<float>(waves_));
    const GridSize s = g->size();
    for (int j = 0; j < s.rows; ++j) {
        for (int i = 0; i < s.columns; ++i) {
            GridQuad q = g->originalTile(i, j);
            // One offset, sampled at the bottom-left corner, serves all four corners: the tile
            // keeps its shape, and neighbours can part in depth.
            const float z = height * std::sin(phase + (q.bl.x + q.bl.y) * detail::kWavePhasePerPoint);
            for (GridVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->z += z;
            g->setTile(i, j, q);
        }
    }
}

}  // namespace engine
