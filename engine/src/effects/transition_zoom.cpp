// Shrinking, growing, jumping and spinning scenes.
#include "effects/transition_zoom.h"

#include <algorithm>
#include <cmath>

#include "engine/easing.h"
#include "effects/transform3d.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kJumpScale = 0.5f;   // size of the scenes while they jump
constexpr int kJumps = 2;            // hops on the way out and on the way in
constexpr float kJumpHeight = 0.25f;  // of the window width
constexpr float kSpinTurns = 2;

// Local progress of the part [from, to] of the transition, clamped to 0..1.
float part(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }

// Height of the hops at s (0..1 of the way): kJumps arcs of the given height.
float hop(float s, float height) { return height * std::fabs(std::sin(kPi * kJumps * s)); }

// Scales, then turns clockwise by `degrees`, about the point (x, y).
Mat4 zoomAbout(float x, float y, float scale, float degrees) {
    return about(x, y, rotationAbout(0, 0, 1, -degrees) * scaling(scale, scale, 1));
}

}  // namespace

ZoomTransition* ZoomTransition::create(float durationSeconds, Scene* incoming, Style style) {
    if (!incoming) return nullptr;
    return makeAutoreleased<ZoomTransition>(durationSeconds, incoming, style);
}

ZoomTransition::ZoomTransition(float durationSeconds, Scene* incoming, Style style)
    : TimedTransition(durationSeconds, incoming), style_(style) {}

void ZoomTransition::drawScenes(Renderer& renderer, const Mat4& modelView) {
    const float t = progress();
    if (t >= 1) {
        drawScene(renderer, in_, modelView, Mat4::identity());
        return;
    }
    switch (style_) {
        case Style::JumpAndZoom: drawJumpAndZoom(renderer, modelView, t); break;
        case Style::SpinAndZoom: drawSpinAndZoom(renderer, modelView, t); break;
        case Style::ShrinkAndGrow: drawShrinkAndGrow(renderer, modelView, t); break;
    }
}

void ZoomTransition::drawJumpAndZoom(Renderer& renderer, const Mat4& modelView, float t) {
    const Vec2 c = centre();
    const float w = contentSize_.width;
    const float height = kJumpHeight * w;
    if (t < 0.5f) {
        // Shrink in the first quarter, jump one window to the left in the second.
        const float shrink = part(t, 0, 0.25f), jump = part(t, 0.25f, 0.5f);
        const float s = 1 - (1 - kJumpScale) * shrink;
        const Mat4 m = Mat4::translation(-w * jump, hop(jump, height), 0) * zoomAbout(c.x, c.y, s, 0);
        drawScene(renderer, out_, modelView, m);
    } else {
        // Jump in from one window to the right in the third quarter, grow in the last.
        const float jump = part(t, 0.5f, 0.75f), grow = part(t, 0.75f, 1);
        const float s = kJumpScale + (1 - kJumpScale) * grow;
        const Mat4 m = Mat4::translation(w * (1 - jump), hop(jump, height), 0) * zoomAbout(c.x, c.y, s, 0);
        drawScene(renderer, in_, modelView, m);
    }
}

void ZoomTransition::drawSpinAndZoom(Renderer& renderer, const Mat4& modelView, float t) {
    const Vec2 c = centre();
    if (t < 0.5f) {
        const float e = easing::sineIn(part(t, 0, 0.5f));
        drawScene(renderer, out_, modelView, zoomAbout(c.x, c.y, 1 - e, 360.0f * kSpinTurns * e));
    } else {
        const float e = easing::sineOut(part(t, 0.5f, 1));
        drawScene(renderer, in_, modelView, zoomAbout(c.x, c.y, e, -360.0f * kSpinTurns * (1 - e)));
    }
}

void ZoomTransition::drawShrinkAndGrow(Renderer& renderer, const Mat4& modelView, float t) {
    const float w = contentSize_.width, h = contentSize_.height;
    const float e = easing::rateOut(t, easing::kDefaultRate);
    drawScene(renderer, out_, modelView, zoomAbout(w * 2 / 3, h / 2, 1 - e, 0));
    drawScene(renderer, in_, modelView, zoomAbout(w / 3, h / 2, e, 0));
}

}  // namespace engine
