// Flat waves.
#include "engine/waves.h"

#include "engine/grid3d.h"
#include "effects/grid_math.h"

namespace engine {

// Sways the vertices of a mesh within its plane by sine waves. apply() derives one height and one
// phase from t for the whole mesh, then offsets each vertex from its original position. With both
// direction flags off, the original mesh is written back.
Waves* Waves::create(float duration, GridSize size, unsigned waves, float amplitude, bool horizontal,
                     bool vertical) {
    return makeAutoreleased<Waves>(duration, size, waves, amplitude, horizontal, vertical);
}

Waves::Waves(float duration, GridSize size, unsigned waves, float amplitude, bool horizontal, bool vertical)
    : GridAction(duration, size, false),
      waves_(waves),
      amplitude_(amplitude),
      horizontal_(horizontal),
      vertical_(vertical) {}

void Waves::apply(float t) {
    Grid3D* g = mesh();
    const float height = amplitude_ * amplitudeRate_ * detail::swell(t);
    const float phase = detail::wavePhase(t, static_cast<float>(waves_));
    const GridSize s = g->size();
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.columns; ++i) {
            GridVertex v = g->originalVertex(i, j);
            // Both coordinates are copied first, so the shift in y follows the original x and not
            // the one the line for vertical_ has just moved.
            const float ox = v.x, oy = v.y;
            if (vertical_) v.x += height * std::sin(phase + oy * detail::kWavePhasePerPoint);
            if (horizontal_) v.y += height * std::sin(phase + ox * detail::kWavePhasePerPoint);
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
