// The transition clock and the drawing helpers shared by the looks.
#include "effects/timed_transition.h"

#include <algorithm>
#include <cmath>

#include "render/canvas_pool.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "effects/transform3d.h"

namespace engine {

// Keeps the clock of a timed scene change and provides the drawing steps its looks share.
// transitionStarted zeroes the clock, schedules the update and calls started before the first
// advance, so a look can set up there what advance needs. Each update then adds its time step and
// hands on the new progress, which drawing code can also read through progress.
TimedTransition::TimedTransition(float durationSeconds, Scene* incoming) : TransitionScene(durationSeconds, incoming) {}

float TimedTransition::progress() const {
    // A duration of zero or less counts as complete, which also avoids dividing by it.
    if (finished_ || duration_ <= 0) return 1.0f;
    // The cap absorbs a last step that overshoots: 2.1 seconds into a 2 second transition still
    // gives 1.
    return static_cast<float>(std::min(1.0, elapsed_ / static_cast<double>(duration_)));
}

void TimedTransition::transitionStarted() {
    elapsed_ = 0;
    scheduleUpdate();
    started();
    advance(progress());
}

void TimedTransition::onExit() {
    TransitionScene::onExit();
    CanvasPool::shared().trim(true);
}

void TimedTransition::update(float dt) {
    elapsed_ += dt;
    advance(progress());
}

void TimedTransition::drawScene(Renderer& renderer, Scene* scene, const Mat4& modelView, const Mat4& transform) {
    if (scene) scene->visit(renderer, modelView * transform);
}

void TimedTransition::drawSceneInDepth(Renderer& renderer, Scene* scene, const Mat4& modelView,
                                       const Mat4& transform) {
    if (!scene) return;
    // The pushed projection must be popped after the visit, or later drawing would inherit the
    // perspective; the null check therefore comes before the push.
    renderer.pushProjection(perspectiveFor(renderer.projection()));
    scene->visit(renderer, modelView * transform);
    renderer.popProjection();
}

void TimedTransition::drawVeil(Renderer& renderer, const Mat4& modelView, Color3B colour, float alpha) const {
    // Clamping first keeps the rounded value within a byte: 0.5 becomes 128, and anything above 1
    // stays at 255. An alpha that rounds to 0 draws nothing.
    const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    if (a == 0) return;
    const Color4B c = premultipliedColor(colour, a);
    const float w = contentSize_.width, h = contentSize_.height;
    const Vertex corners[4] = {{0, 0, 0, 0, 1, c}, {w, 0, 0, 1, 1, c}, {0, h, 0, 0, 0, c}, {w, h, 0, 1, 0, c}};
    renderer.drawQuad(modelView, 0, BlendFunc::premultiplied(), corners);
}

}  // namespace engine
