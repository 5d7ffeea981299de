// Removing a node's grid.
#include "engine/stop_grid.h"

#include "engine/grid_base.h"
#include "engine/node.h"

namespace engine {

// Takes the grid off the target in a single update, switching it off first while the node still
// refers to it; without a target or a grid it does nothing.
StopGrid* StopGrid::create() { return makeAutoreleased<StopGrid>(); }

void StopGrid::update(float) {
    if (!target_ || !target_->grid()) return;
    target_->grid()->setActive(false);
    target_->setGrid(nullptr);
}

}  // namespace engine
