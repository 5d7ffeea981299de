// Fading out to a colour and in again.
#include "effects/transition_fade_colour.h"

namespace engine {

// Draws one scene at a time and lays a veil of one colour over it. The veil thickens over the old
// scene and thins over the new one, and the scenes change places when it is opaque, which hides
// the cut. Without an incoming scene create returns null.
FadeColourTransition* FadeColourTransition::create(float durationSeconds, Scene* incoming, Color3B colour) {
    if (!incoming) return nullptr;
    return makeAutoreleased<FadeColourTransition>(durationSeconds, incoming, colour);
}

FadeColourTransition::FadeColourTransition(float durationSeconds, Scene* incoming, Color3B colour)
    : TimedTransition(durationSeconds, incoming), colour_(colour) {}

void FadeColourTransition::drawScenes(Renderer& renderer, const Mat4& modelView) {
    const float t = progress();
    // t = 0.25 and t = 0.75 both give a half-opaque veil; t = 0.5 takes the second branch with
    // alpha 1.
    if (t < 0.5f) {
        drawScene(renderer, out_, modelView, Mat4::identity());
        drawVeil(renderer, modelView, colour_, 2 * t);
    } else {
        drawScene(renderer, in_, modelView, Mat4::identity());
        drawVeil(renderer, modelView, colour_, 2 * (1 - t));
    }
}

}  // namespace engine
