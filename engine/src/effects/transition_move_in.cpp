// Scenes moving in from a side of the window.
#include "effects/transition_move_in.h"

#include "engine/easing.h"

namespace engine {

MoveInTransition* MoveInTransition::create(float durationSeconds, Scene* incoming, From from, bool pushes) {
    if (!incoming) return nullptr;
    return makeAutoreleased<MoveInTransition>(durationSeconds, incoming, from, pushes);
}

MoveInTransition::MoveInTransition(float durationSeconds, Scene* incoming, From from, bool pushes)
    : TimedTransition(durationSeconds, incoming), from_(from), pushes_(pushes) {}

void MoveInTransition::drawScenes(Renderer& renderer, const Mat4& modelView) {
    const float t = progress();
    if (t >= 1) {
        drawScene(renderer, in_, modelView, Mat4::identity());
        return;
    }
    // Where the new scene starts, one window away; it travels to (0, 0).
    float sx = 0, sy = 0;
    switch (from_) {
        case From::Left: sx = -contentSize_.width; break;
        case From::Right: sx = contentSize_.width; break;
        case From::Top: sy = contentSize_.height; break;
        case From::Bottom: sy = -contentSize_.height; break;
    }
    const float e = pushes_ ? easing::sineInOut(t) : easing::rateOut(t, easing::kDefaultRate);
    const float left = 1 - e;  // share of the way still to go
    const Mat4 outgoing = pushes_ ? Mat4::translation(-sx * e, -sy * e, 0) : Mat4::identity();
    drawScene(renderer, out_, modelView, outgoing);
    drawScene(renderer, in_, modelView, Mat4::translation(sx * left, sy * left, 0));
}

}  // namespace engine
