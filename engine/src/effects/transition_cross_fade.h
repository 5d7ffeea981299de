// Transition look: the new scene fades in over the old one. The new scene is
// drawn into a canvas at the frame's resolution and laid over the old scene
// with the transition's opacity, so the whole picture fades as one (a tree of
// sprites cannot fade as one by opacity alone). Private to the engine.
#pragma once

#include "render/offscreen_canvas.h"
#include "effects/timed_transition.h"

namespace engine {

class CrossFadeTransition : public TimedTransition {
public:
    static CrossFadeTransition* create(float durationSeconds, Scene* incoming);  // autoreleased
    CrossFadeTransition(float durationSeconds, Scene* incoming);

    const char* className() const override { return "CrossFadeTransition"; }

protected:
    void drawScenes(Renderer& renderer, const Mat4& modelView) override;

private:
    OffscreenCanvas canvas_;
};

}  // namespace engine
