// Tile effect: waves run diagonally over the tiles in depth; each tile rises
// and falls as a whole, up to `amplitude` design points, `waves` cycles over
// the duration. Swells in and dies away, so the picture starts and ends flat.
#pragma once

#include "engine/grid_action.h"

namespace engine {

class WavesTiles3D : public GridAction {
public:
    static WavesTiles3D* create(float duration, GridSize size, unsigned waves, float amplitude);  // autoreleased
    WavesTiles3D(float duration, GridSize size, unsigned waves, float amplitude);

    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

protected:
    void apply(float t) override;

private:
    unsigned waves_;
    float amplitude_;
    float amplitudeRate_ = 1;
};

}  // namespace engine
