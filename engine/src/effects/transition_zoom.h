// Transition looks where the scenes shrink and grow about the window:
// - JumpAndZoom: the old scene shrinks to half size, then jumps out to the
//   left; the new one jumps in from the right at half size, then grows.
// - SpinAndZoom: the old scene spins two turns while shrinking to nothing in
//   the first half; the new one spins in while growing in the second.
// - ShrinkAndGrow: at the same time the old scene shrinks away about a point
//   right of the centre and the new one grows over it from a point left of it.
// Private to the engine.
#pragma once

#include "effects/timed_transition.h"

namespace engine {

class ZoomTransition : public TimedTransition {
public:
    enum class Style { JumpAndZoom, SpinAndZoom, ShrinkAndGrow };

    static ZoomTransition* create(float durationSeconds, Scene* incoming, Style style);  // autoreleased
    ZoomTransition(float durationSeconds, Scene* incoming, Style style);

    const char* className() const override { return "ZoomTransition"; }

protected:
    void drawScenes(Renderer& renderer, const Mat4& modelView) override;

private:
    void drawJumpAndZoom(Renderer& renderer, const Mat4& modelView, float t);
    void drawSpinAndZoom(Renderer& renderer, const Mat4& modelView, float t);
    void drawShrinkAndGrow(Renderer& renderer, const Mat4& modelView, float t);

    Style style_;
};

}  // namespace engine
