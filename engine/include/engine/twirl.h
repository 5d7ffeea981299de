// Grid effect: the picture twists about a centre (node space, design points).
// The twist is `amplitude` radians at the centre, falling off to nothing at
// the farthest corner; it winds up and back `twirls` times over the duration,
// so with a whole number of twirls the node starts and ends untwisted.
#pragma once

#include "engine/geometry.h"
#include "engine/grid_action.h"

namespace engine {

class Twirl : public GridAction {
public:
    static Twirl* create(float duration, GridSize size, Vec2 centre, unsigned twirls,
                         float amplitude);  // autoreleased
    Twirl(float duration, GridSize size, Vec2 centre, unsigned twirls, float amplitude);

    Vec2 centre() const { return centre_; }
    void setCentre(Vec2 centre) { centre_ = centre; }
    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

protected:
    void apply(float t) override;

private:
    Vec2 centre_;
    unsigned twirls_;
    float amplitude_;
    float amplitudeRate_ = 1;
};

}  // namespace engine
