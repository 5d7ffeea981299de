// Tile effect: the tiles slide, all at once and in straight lines, into a
// shuffled order; at the end every cell holds another tile. The order comes
// from the seed (the same seed gives the same shuffle).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/grid_action.h"

namespace engine {

class ShuffleTiles : public GridAction {
public:
    static ShuffleTiles* create(float duration, GridSize size, std::uint64_t seed);  // autoreleased
    ShuffleTiles(float duration, GridSize size, std::uint64_t seed);

    // Cell index (row by row from the bottom-left) that tile `tileIndex` ends on.
    std::size_t destinationOf(std::size_t tileIndex) const { return destination_[tileIndex]; }

protected:
    void prepare() override;
    void apply(float t) override;

private:
    std::uint64_t seed_;
    std::vector<std::size_t> destination_;
};

}  // namespace engine
