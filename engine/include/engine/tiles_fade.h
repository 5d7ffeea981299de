// Tile effect: the tiles shrink away into their centres, a front sweeping
// over the picture. The direction names where the front goes:
// - TopRight: the bottom-left corner goes first, the top-right tile last;
// - BottomLeft: the reverse (top-right first);
// - Up: the bottom row first; Down: the top row first.
// Each tile takes a fifth of the duration to vanish once the front reaches
// it. The picture is whole at the start and entirely gone at the end (the
// scene transitions reveal the next scene this way).
#pragma once

#include "engine/grid_action.h"

namespace engine {

class TilesFade : public GridAction {
public:
    enum class Toward { TopRight, BottomLeft, Up, Down };

    static TilesFade* create(float duration, GridSize size, Toward toward);  // autoreleased
    TilesFade(float duration, GridSize size, Toward toward);

    Toward toward() const { return toward_; }
    // Size of tile (i, j) at time t: 1 whole, 0 gone.
    float tileScale(int i, int j, float t) const;

protected:
    void apply(float t) override;

private:
    Toward toward_;
};

}  // namespace engine
