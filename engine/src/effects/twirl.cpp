// Twist about a centre.
#include "engine/twirl.h"

#include <algorithm>

#include "engine/grid3d.h"
#include "effects/grid_math.h"

namespace engine {

// Turns each vertex of a mesh about a centre, by an angle that swings to and fro over time and
// fades with distance. apply() works out the twist and its reach once per call, then rotates every
// vertex from its original position, so calls do not add up.
Twirl* Twirl::create(float duration, GridSize size, Vec2 centre, unsigned twirls, float amplitude) {
    return makeAutoreleased<Twirl>(duration, size, centre, twirls, amplitude);
}

Twirl::Twirl(float duration, GridSize size, Vec2 centre, unsigned twirls, float amplitude)
    : GridAction(duration, size, false), centre_(centre), twirls_(twirls), amplitude_(amplitude) {}

void Twirl::apply(float t) {
    Grid3D* g = mesh();
    // An angle in radians. With 4 twirls it peaks first at t = 0.125, and it is back to about zero
    // at t = 1.
    const float twist = amplitude_ * amplitudeRate_ * std::sin(detail::kPi * static_cast<float>(twirls_) * t);
    const Size content = g->contentSize();
    // Reach of the twist: the farthest content corner from the centre.
    float reach = 0;
    for (Vec2 corner : {Vec2(0, 0), Vec2(content.width, 0), Vec2(0, content.height),
                        Vec2(content.width, content.height)}) {
        reach = std::max(reach, corner.distance(centre_));
    }
    const GridSize s = g->size();
    for (int j = 0; j <= s.rows; ++j) {
        for (int i = 0; i <= s.columns; ++i) {
            GridVertex v = g->originalVertex(i, j);
            const float dx = v.x - centre_.x, dy = v.y - centre_.y;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Also keeps the division by reach from meeting zero; the vertex is still written back
            // in its original place.
            if (reach > 0 && twist != 0) {
                // Squared below: halfway to the reach, a vertex turns by a quarter of the twist.
                const float fall = std::max(0.0f, 1.0f - r / reach);
                const float a = twist * fall * fall;
                const float c = std::cos(a), sn = std::sin(a);
                v.x = centre_.x + dx * c - dy * sn;
                v.y = centre_.y + dx * sn + dy * c;
            }
            g->setVertex(i, j, v);
        }
    }
}

}  // namespace engine
