// Half turns in depth, optionally with a zoom.
#include "effects/transition_flip.h"

#include <cmath>

#include "engine/easing.h"
#include "effects/transform3d.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
// Size of the scenes at the middle of a zoom flip.
constexpr float kZoomedScale = 0.5f;
}  // namespace

FlipTransition* FlipTransition::create(float durationSeconds, Scene* incoming, Axis axis, bool zoom) {
    if (!incoming) return nullptr;
    return makeAutoreleased<FlipTransition>(durationSeconds, incoming, axis, zoom);
}

FlipTransition::FlipTransition(float durationSeconds, Scene* incoming, Axis axis, bool zoom)
    : TimedTransition(durationSeconds, incoming), axis_(axis), zoom_(zoom) {}

void FlipTransition::drawScenes(Renderer& renderer, const Mat4& modelView) {
    const float t = progress();
    if (t >= 1) {
        drawScene(renderer, in_, modelView, Mat4::identity());
        return;
    }
    const float e = easing::sineInOut(t);
    // 0 to 180 degrees: the old scene shows up to 90, the new one from 90 on,
    // turned back by half a turn so that it ends facing the viewer.
    const bool second = e >= 0.5f;
    const float angle = second ? 180.0f * e - 180.0f : 180.0f * e;
    if (std::fabs(angle) >= 89.9f) return;  // edge-on: nothing to see
    float ax = 0, ay = 1;
    if (axis_ == Axis::Vertical) ax = 1, ay = 0;
    if (axis_ == Axis::Diagonal) ax = contentSize_.width, ay = contentSize_.height;
    Mat4 turn = rotationAbout(ax, ay, 0, angle);
    if (zoom_) {
        const float s = 1.0f - (1.0f - kZoomedScale) * std::sin(kPi * e);
        turn = turn * scaling(s, s, s);
    }
    const Vec2 c = centre();
    drawSceneInDepth(renderer, second ? in_ : out_, modelView, about(c.x, c.y, turn));
}

}  // namespace engine
