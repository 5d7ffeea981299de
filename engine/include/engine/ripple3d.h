// Grid effect: rings spread from a centre in depth, like a stone dropped in
// water. Centre in the node's space and radius in design points; inside the
// radius the rings are `amplitude` points high at the centre, fading to 0 at
// the radius; `waves` rings pass over the duration. Swells in and dies away.
#pragma once

#include "engine/geometry.h"
#include "engine/grid_action.h"

namespace engine {

class Ripple3D : public GridAction {
public:
    static Ripple3D* create(float duration, GridSize size, Vec2 centre, float radius, unsigned waves,
                            float amplitude);  // autoreleased
    Ripple3D(float duration, GridSize size, Vec2 centre, float radius, unsigned waves, float amplitude);

    Vec2 centre() const { return centre_; }
    void setCentre(Vec2 centre) { centre_ = centre; }
    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

protected:
    void apply(float t) override;

private:
    Vec2 centre_;
    float radius_;
    unsigned waves_;
    float amplitude_;
    float amplitudeRate_ = 1;
};

}  // namespace engine
