// Transition look: the old scene fades to a colour (black for the game) in
// the first half, the new one fades in from it in the second. Private to the
// engine.
#pragma once

#include "engine/color.h"
#include "effects/timed_transition.h"

namespace engine {

class FadeColourTransition : public TimedTransition {
public:
    static FadeColourTransition* create(float durationSeconds, Scene* incoming, Color3B colour);  // autoreleased
    FadeColourTransition(float durationSeconds, Scene* incoming, Color3B colour);

    const char* className() const override { return "FadeColourTransition"; }

protected:
    void drawScenes(Renderer& renderer, const Mat4& modelView) override;

private:
    Color3B colour_;
};

}  // namespace engine
