// Grid effect: the inside of the picture sways like liquid, sideways and up
// and down at once, by up to `amplitude` design points; the outline stays
// pinned (border vertices do not move). `waves` cycles over the duration;
// swells in and dies away.
#pragma once

#include "engine/grid_action.h"

namespace engine {

class Liquid : public GridAction {
public:
    static Liquid* create(float duration, GridSize size, unsigned waves, float amplitude);  // autoreleased
    Liquid(float duration, GridSize size, unsigned waves, float amplitude);

    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

protected:
    void apply(float t) override;

private:
    unsigned waves_;
    float amplitude_;
    float amplitudeRate_ = 1;
};

}  // namespace engine
