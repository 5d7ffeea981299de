// Half-turn flips in depth.
#include "engine/flip3d.h"

#include "engine/grid3d.h"
#include "effects/grid_math.h"

namespace engine {

// Swings the whole picture, held as a single quad, through half a turn about its centre line. Each
// step starts from the original corners, so no error builds up between frames.
Flip3D* Flip3D::createX(float duration) { return makeAutoreleased<Flip3D>(duration, Axis::X); }

Flip3D* Flip3D::createY(float duration) { return makeAutoreleased<Flip3D>(duration, Axis::Y); }

Flip3D::Flip3D(float duration, Axis axis) : GridAction(duration, GridSize{1, 1}, false), axis_(axis) {}

void Flip3D::apply(float t) {
    Grid3D* g = mesh();
    // Exact ends: flat at 0, exactly mirrored at 1.
    const float angle = detail::kPi * t;
    // In float, sin(kPi) is not quite 0; the fixed values keep z at exactly 0 when the flip ends,
    // so the mesh no longer counts as having depth.
    const float c = t == 1 ? -1.0f : std::cos(angle);
    const float s = t == 1 ? 0.0f : std::sin(angle);
    const Size content = g->contentSize();
    const float cx = content.width / 2, cy = content.height / 2;
    for (int j = 0; j <= 1; ++j) {
        for (int i = 0; i <= 1; ++i) {
            GridVertex v = g->originalVertex(i, j);
            if (t != 0) {
                if (axis_ == Axis::X) {
                    const float d = v.x - cx;
                    // Halfway through, on a 100-wide picture, both sides meet at x = 50 while the
                    // right edge has z = 50 and the left z = -50.
                    v.x = cx + d * c;
                    v.z = d * s;
                } else {
                    const float d = v.y - cy;
                    v.y = cy + d * c;
                    v.z = d * s;
                }
            }
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
