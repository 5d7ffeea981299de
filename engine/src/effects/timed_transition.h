// Base of the transition looks: keeps the transition's clock and draws a
// scene moved, turned or scaled about the window. Private to the engine.
//
// The clock is the transition's own per-frame update, so it runs and pauses
// with the scheduler like the timer that ends the transition; progress() is 0
// when the transition starts and exactly 1 from the frame it finishes.
// Game thread only.
#pragma once

#include "engine/transition_scene.h"

namespace engine {

class TimedTransition : public TransitionScene {
public:
    // Normalised time of the transition, 0..1.
    float progress() const;

    // Also gives back the canvases the looks borrowed for grids.
    void onExit() override;

protected:
    TimedTransition(float durationSeconds, Scene* incoming);

    void transitionStarted() override;
    void update(float dt) override;
    // Called once the clock runs (the scenes have entered).
    virtual void started() {}
    // Called every frame with the new progress, before drawing.
    virtual void advance(float t) { (void)t; }

    // Draws the scene with `transform` applied in window space (design
    // points) before the transition's own model-view.
    static void drawScene(Renderer& renderer, Scene* scene, const Mat4& modelView, const Mat4& transform);
    // The same under a perspective over the current view, for turns in depth.
    static void drawSceneInDepth(Renderer& renderer, Scene* scene, const Mat4& modelView, const Mat4& transform);
    // A window-sized quad of one colour, alpha 0..1 (straight colour given).
    void drawVeil(Renderer& renderer, const Mat4& modelView, Color3B colour, float alpha) const;

    // The window centre, design points.
    Vec2 centre() const { return Vec2(contentSize_.width / 2, contentSize_.height / 2); }

private:
    double elapsed_ = 0;
};

}  // namespace engine
