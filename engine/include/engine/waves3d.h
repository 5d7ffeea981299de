// Grid effect: waves run diagonally across the picture in depth (z), `waves`
// full cycles over the duration, up to `amplitude` design points high. The
// waves swell in and die away, so the node starts and ends flat.
#pragma once

#include "engine/grid_action.h"

namespace engine {

class Waves3D : public GridAction {
public:
    static Waves3D* create(float duration, GridSize size, unsigned waves, float amplitude);  // autoreleased
    Waves3D(float duration, GridSize size, unsigned waves, float amplitude);

    float amplitude() const { return amplitude_; }
    // Multiplies the amplitude (transitions fade effects in and out with it).
    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

protected:
    void apply(float t) override;

private:
    unsigned waves_;
    float amplitude_;
    float amplitudeRate_ = 1;
};

}  // namespace engine
