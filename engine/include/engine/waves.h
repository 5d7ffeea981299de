// Grid effect: flat waves across the picture. Vertical waves run up the
// picture and push it sideways (x offset by height); horizontal waves run
// across and push it up and down (y offset by x). Up to `amplitude` design
// points, `waves` cycles over the duration; swells in and dies away.
#pragma once

#include "engine/grid_action.h"

namespace engine {

class Waves : public GridAction {
public:
    static Waves* create(float duration, GridSize size, unsigned waves, float amplitude, bool horizontal,
                         bool vertical);  // autoreleased
    Waves(float duration, GridSize size, unsigned waves, float amplitude, bool horizontal, bool vertical);

    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

protected:
    void apply(float t) override;

private:
    unsigned waves_;
    float amplitude_;
    bool horizontal_, vertical_;
    float amplitudeRate_ = 1;
};

}  // namespace engine
