// Tile effect: the picture breaks like glass in the first frame: every tile
// is knocked aside by up to `range` design points (and in depth when shakeZ)
// and stays there for the whole duration. The seed makes it repeatable.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/grid_action.h"

namespace engine {

class ShatteredTiles3D : public GridAction {
public:
    // The seed drawn from the game's random source (Random::shared()).
    static ShatteredTiles3D* create(float duration, GridSize size, int range, bool shakeZ);  // autoreleased
    static ShatteredTiles3D* create(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed);  // autoreleased
    ShatteredTiles3D(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed);

protected:
    void prepare() override;
    void apply(float t) override;

private:
    int range_;
    bool shakeZ_;
    std::uint64_t seed_;
    std::vector<GridVertex> offsets_;  // one per tile, drawn at start
};

}  // namespace engine
