// Rings in depth around a centre.
#include "engine/ripple3d.h"

#include "engine/grid3d.h"
#include "effects/grid_math.h"

namespace engine {

// Pushes the vertices of a mesh along z in sine rings around a centre, leaving x and y as they
// were. Each apply starts again from the original vertices, so nothing accumulates between calls
// and the shape follows from t, the constructor values and amplitudeRate_. Vertices at or beyond
// the radius are written back at rest.
Ripple3D* Ripple3D::create(float duration, GridSize size, Vec2 centre, float radius, unsigned waves,
                           float amplitude) {
    return makeAutoreleased<Ripple3D>(duration, size, centre, radius, waves, amplitude);
}

Ripple3D::Ripple3D(float duration, GridSize size, Vec2 centre, float radius, unsigned waves, float amplitude)
    : GridAction(duration, size, false), centre_(centre), radius_(radius), waves_(waves), amplitude_(amplitude) {}

void Ripple3D::apply(float t) {
    Grid3D* g = mesh();
    const float height = amplitude_ * amplitudeRate_ * detail::swell(t);
    const float phase = detail::wavePhase(t, static_cast<float>(waves_));
    const GridSize s = g->size();
    // The bounds are inclusive because n cells have n + 1 vertices along a side.
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.columns; ++i) {
            GridVertex v = g->originalVertex(i, j);
            const float r = Vec2(v.x, v.y).distance(centre_);
            // The strict test also shields the division below: with a radius of 0 no distance
            // passes it.
            if (r < radius_) {
                // Used squared: 1 at the centre, 0.25 halfway out and close to 0 at the rim, so
                // the rings die out without a step.
                const float fall = (radius_ - r) / radius_;
                // Rings move outwards: the phase falls with the distance.
                v.z += height * fall * fall * std::sin(phase - r * detail::kRipplePhasePerPoint);
            }
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
