// Transition looks made of a grid effect on the old scene, drawn over the new
// one: tiles fading towards a corner or an edge, the page turn, columns or
// rows splitting away, tiles switching off. The effect is one of the engine's
// grid actions, driven by the transition's clock rather than the action
// manager, so it keeps time with the transition exactly; it comes off the old
// scene when the transition ends. Private to the engine.
#pragma once

#include "engine/action.h"
#include "engine/grid_action.h"
#include "effects/timed_transition.h"

namespace engine {

class GridEffectTransition : public TimedTransition {
public:
    enum class Effect {
        TilesFadeToBottomLeft,
        TilesFadeDown,
        TilesFadeToTopRight,
        TilesFadeUp,
        PageTurn,
        SplitColumns,
        SplitRows,
        TilesSwitchOff,
    };

    static GridEffectTransition* create(float durationSeconds, Scene* incoming, Effect effect);  // autoreleased
    GridEffectTransition(float durationSeconds, Scene* incoming, Effect effect);

    const char* className() const override { return "GridEffectTransition"; }
    Effect effect() const { return effect_; }
    // The effect deforming the old scene (null before the transition starts).
    GridAction* gridAction() const { return action_.get(); }

    void onExit() override;

protected:
    void started() override;
    void advance(float t) override;
    void drawScenes(Renderer& renderer, const Mat4& modelView) override;

private:
    GridAction* makeAction() const;

    Effect effect_;
    RefPtr<GridAction> action_;
};

}  // namespace engine
