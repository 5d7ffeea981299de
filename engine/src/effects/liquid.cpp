// Liquid sway with a pinned outline.
#include "engine/liquid.h"

#include "engine/grid3d.h"
#include "effects/grid_math.h"

namespace engine {

// Sways the inner vertices in both x and y with sine waves that swell and fade over the effect,
// while the outline stays put.
Liquid* Liquid::create(float duration, GridSize size, unsigned waves, float amplitude) {
    return makeAutoreleased<Liquid>(duration, size, waves, amplitude);
}

Liquid::Liquid(float duration, GridSize size, unsigned waves, float amplitude)
    : GridAction(duration, size, false), waves_(waves), amplitude_(amplitude) {}

void Liquid::apply(float t) {
    Grid3D* g = mesh();
    // The loops below skip the border, so this is what puts those vertices in their original
    // place.
    g->restoreOriginal();
    const float height = amplitude_ * amplitudeRate_ * detail::swell(t);
    const float phase = detail::wavePhase(t, static_cast<float>(waves_));
    const GridSize s = g->size();
    // Starts at 1 and stops before the last row; a grid one cell wide or high has no inner
    // vertices and stays flat.
    for (int j = 1; j < s.rows; ++j) {
        for (int i = 1; i < s.columns; ++i) {
            GridVertex v = g->originalVertex(i, j);
            // Saved before v.x changes, so the y shift depends on the original x and not the
            // swayed one.
            const float ox = v.x, oy = v.y;
            v.x += height * std::sin(phase + oy * detail::kWavePhasePerPoint);
            v.y += height * std::sin(phase + ox * detail::kWavePhasePerPoint);
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
