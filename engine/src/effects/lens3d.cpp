// Magnifying lens.
#include "engine/lens3d.h"

#include <algorithm>
#include <cmath>

#include "engine/grid3d.h"

namespace engine {

Lens3D* Lens3D::create(float duration, GridSize size, Vec2 centre, float radius) {
    return makeAutoreleased<Lens3D>(duration, size, centre, radius);
}

Lens3D::Lens3D(float duration, GridSize size, Vec2 centre, float radius)
    : GridAction(duration, size, false), centre_(centre), radius_(radius) {}

void Lens3D::apply(float) {
    Grid3D* g = mesh();
    // A vertex at fraction q of the radius moves out to q^(1 / (1 + strength)):
    // the rim stays, the middle spreads, so the picture there looks larger.
    const float exponent = 1.0f / (1.0f + std::max(0.0f, lensEffect_));
    const GridSize s = g->size();
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.columns; ++i) {
            GridVertex v = g->originalVertex(i, j);
            const float dx = v.x - centre_.x, dy = v.y - centre_.y;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (radius_ > 0 && r < radius_) {
                const float q = r / radius_;
                if (r > 0) {
                    const float scale = std::pow(q, exponent) / q;
                    v.x = centre_.x + dx * scale;
                    v.y = centre_.y + dy * scale;
                }
                v.z = 0.25f * lensEffect_ * radius_ * (1.0f - q * q);
            }
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
