// Page curl over a sweeping cylinder.
#include "engine/page_turn3d.h"

#include <algorithm>
#include <cmath>

#include "engine/grid3d.h"
#include "effects/grid_math.h"

namespace engine {
namespace {
// Direction the fold travels: left and a little up (15 degrees), so the
// bottom-right corner lifts first.
constexpr float kFoldAngle = 15.0f * detail::kPi / 180.0f;
// Roll radius as a share of the page's larger side.
constexpr float kRadiusShare = 0.06f;
}  // namespace

PageTurn3D* PageTurn3D::create(float duration, GridSize size) {
    return makeAutoreleased<PageTurn3D>(duration, size);
}

PageTurn3D::PageTurn3D(float duration, GridSize size) : GridAction(duration, size, false) {}

void PageTurn3D::prepare() {
    const Size c = grid()->contentSize();
    radius_ = kRadiusShare * std::max(c.width, c.height);
}

void PageTurn3D::apply(float t) {
    Grid3D* g = mesh();
    const Size c = g->contentSize();
    const float nx = -std::cos(kFoldAngle), ny = std::sin(kFoldAngle);
    // s: distance from the lifted corner (W, 0) along the fold's travel.
    auto along = [&](float x, float y) { return (x - c.width) * nx + y * ny; };
    const float farthest = std::max({along(0, 0), along(0, c.height), along(c.width, c.height), 0.0f});
    const float roll = detail::kPi * radius_;
    const float front = t * (farthest + roll);
    const GridSize s = g->size();
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.columns; ++i) {
            GridVertex v = g->originalVertex(i, j);
            const float d = front - along(v.x, v.y);  // how far past the fold line
            if (d > 0 && radius_ > 0) {
                float shift, z;
                if (d < roll) {
                    // On the roll: round the cylinder from its bottom.
                    const float b = d / radius_;
                    shift = d - radius_ * std::sin(b);
                    z = radius_ * (1.0f - std::cos(b));
                } else {
                    // Past the roll: lying face down, folded back over the page.
                    shift = 2.0f * d - roll;
                    z = 2.0f * radius_;
                }
                // The point moves along the travel direction by `shift`.
                v.x += nx * shift;
                v.y += ny * shift;
                v.z = z;
            }
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
