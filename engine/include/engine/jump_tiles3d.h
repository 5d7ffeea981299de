// Tile effect: the tiles jump in depth like a chequerboard, light squares up
// while dark ones go down, `jumps` times over the duration, up to `amplitude`
// design points. With a whole number of jumps the picture starts and ends flat.
#pragma once

#include "engine/grid_action.h"

namespace engine {

class JumpTiles3D : public GridAction {
public:
    static JumpTiles3D* create(float duration, GridSize size, unsigned jumps, float amplitude);  // autoreleased
    JumpTiles3D(float duration, GridSize size, unsigned jumps, float amplitude);

    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

protected:
    void apply(float t) override;

private:
    unsigned jumps_;
    float amplitude_;
    float amplitudeRate_ = 1;
};

}  // namespace engine
