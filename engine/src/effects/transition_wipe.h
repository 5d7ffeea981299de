// Transition looks that uncover the new scene through a progress timer: the
// revealed part of the timer (a bar or a radial sweep) shows the scene drawn
// into a canvas at the frame's resolution, over the other scene.
// - Horizontal: a bar growing from the left edge; Vertical: from the top edge;
//   CentreOut: a rectangle growing from the centre.
// - EdgesIn: the old scene shrinks into the centre as a rectangle over the new.
// - RadialClockwise, RadialCounterClockwise: a sweep about the centre starting
//   straight up.
// Private to the engine.
#pragma once

#include "engine/progress_timer.h"
#include "render/offscreen_canvas.h"
#include "effects/timed_transition.h"

namespace engine {

class WipeTransition : public TimedTransition {
public:
    enum class Style { Horizontal, Vertical, CentreOut, EdgesIn, RadialClockwise, RadialCounterClockwise };

    static WipeTransition* create(float durationSeconds, Scene* incoming, Style style);  // autoreleased
    WipeTransition(float durationSeconds, Scene* incoming, Style style);

    const char* className() const override { return "WipeTransition"; }
    // The timer whose revealed part shows the scene in front (percentage 0..100).
    const ProgressTimer* timer() const { return timer_.get(); }

protected:
    void advance(float t) override;
    void drawScenes(Renderer& renderer, const Mat4& modelView) override;

private:
    // True when the new scene is the one shown through the timer.
    bool revealsIncoming() const { return style_ != Style::EdgesIn; }

    Style style_;
    RefPtr<ProgressTimer> timer_;  // geometry only; never on stage
    OffscreenCanvas canvas_;
};

}  // namespace engine
