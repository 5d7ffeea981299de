// Tile effect: the tiles switch off one by one in a shuffled order until none
// is left; at time t the first t x (number of tiles) in the order are off.
// The order comes from the seed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/grid_action.h"

namespace engine {

class TurnOffTiles : public GridAction {
public:
    // The seed drawn from the game's random source (Random::shared()).
    static TurnOffTiles* create(float duration, GridSize size);  // autoreleased
    static TurnOffTiles* create(float duration, GridSize size, std::uint64_t seed);  // autoreleased
    TurnOffTiles(float duration, GridSize size, std::uint64_t seed);

    // Tiles switched off at time t.
    std::size_t tilesOffAt(float t) const;

protected:
    void prepare() override;
    void apply(float t) override;

private:
    std::uint64_t seed_;
    std::vector<std::size_t> order_;  // tile indices in switching-off order
};

}  // namespace engine
