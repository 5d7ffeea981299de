// Waves in depth.
#include "engine/waves3d.h"

#include "engine/grid3d.h"
#include "effects/grid_math.h"

namespace engine {

// Moves the vertices of a mesh in depth along a sine wave, leaving x and y alone. apply() takes
// one height and phase from t, and starts from the original vertices each time, so offsets never
// pile up.
Waves3D* Waves3D::create(float duration, GridSize size, unsigned waves, float amplitude) {
    return makeAutoreleased<Waves3D>(duration, size, waves, amplitude);
}

Waves3D::Waves3D(float duration, GridSize size, unsigned waves, float amplitude)
    : GridAction(duration, size, false), waves_(waves), amplitude_(amplitude) {}

void Waves3D::apply(float t) {
    Grid3D* g = mesh();
    const float height = amplitude_ * amplitudeRate_ * detail::swell(t);
    const float phase = detail::wavePhase(t, static_cast<float>(waves_));
    const GridSize s = g->size();
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.columns; ++i) {
            GridVertex v = g->originalVertex(i, j);
            // Vertices with the same x + y move together, (30, 10) like (10, 30), so the crests
            // run diagonally.
            v.z += height * std::sin(phase + (v.x + v.y) * detail::kWavePhasePerPoint);
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
