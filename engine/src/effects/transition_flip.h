// Transition look: the screen turns half a turn in depth. The old scene turns
// from facing the viewer to edge-on in the first half; the new one turns on
// from edge-on to facing the viewer in the second. The turn is about the
// window's vertical centre line (Horizontal), its horizontal centre line
// (Vertical) or its diagonal from the bottom-left corner; with zoom the scenes
// also shrink to half size at the middle. Drawn in perspective. Private to the
// engine.
#pragma once

#include "effects/timed_transition.h"

namespace engine {

class FlipTransition : public TimedTransition {
public:
    enum class Axis { Horizontal, Vertical, Diagonal };

    static FlipTransition* create(float durationSeconds, Scene* incoming, Axis axis, bool zoom);  // autoreleased
    FlipTransition(float durationSeconds, Scene* incoming, Axis axis, bool zoom);

    const char* className() const override { return "FlipTransition"; }

protected:
    void drawScenes(Renderer& renderer, const Mat4& modelView) override;

private:
    Axis axis_;
    bool zoom_;
};

}  // namespace engine
