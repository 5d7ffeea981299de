// Transition look: the new scene comes in from one side of the window, eased
// to a stop; over the old scene, or pushing it out the other side (the slide
// kinds). Private to the engine.
#pragma once

#include "effects/timed_transition.h"

namespace engine {

class MoveInTransition : public TimedTransition {
public:
    enum class From { Left, Right, Top, Bottom };

    // pushes: the old scene leaves on the far side as the new one comes in.
    static MoveInTransition* create(float durationSeconds, Scene* incoming, From from, bool pushes);  // autoreleased
    MoveInTransition(float durationSeconds, Scene* incoming, From from, bool pushes);

    const char* className() const override { return "MoveInTransition"; }

protected:
    void drawScenes(Renderer& renderer, const Mat4& modelView) override;

private:
    From from_;
    bool pushes_;
};

}  // namespace engine
