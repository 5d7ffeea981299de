// Attaching, deforming and detaching the grid of a grid effect.
#include "engine/grid_action.h"

#include "engine/grid3d.h"
#include "engine/node.h"
#include "engine/tiled_grid3d.h"

namespace engine {

// Runs a grid effect's life on a node: starting reuses or attaches a grid, each update hands the
// time to the effect's apply, and stopping early takes the grid off again.
GridAction::GridAction(float duration, GridSize size, bool tiled)
    : ActionInterval(duration), size_(size), tiled_(tiled) {}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    lastT_ = 0;
    running_ = true;
    const Size content = target->contentSize();
    GridBase* existing = target->grid();
    // A grid of the same kind, content size and cell count is kept, but flattened first so the
    // previous effect's deformation does not show through.
    if (existing && existing->isTiled() == tiled_ && existing->contentSize() == content &&
        existing->size() == size_) {
        grid_ = existing;
        grid_->restoreOriginal();
    } else if (tiled_) {
        grid_ = TiledGrid3D::create(size_, content);
        target->setGrid(static_cast<TiledGrid3D*>(grid_.get()));
    } else {
        grid_ = Grid3D::create(size_, content);
        target->setGrid(static_cast<Grid3D*>(grid_.get()));
    }
    grid_->setActive(true);
    // Comes after grid_ is set because an effect's prepare may read the grid, as PageTurn3D does
    // for its content size.
    prepare();
}

void GridAction::stop() {
    // An effect that reached t = 1 leaves its final shape on the node. The last test spares a grid
    // that something else has put there since.
    if (running_ && target_ && lastT_ < 1 && target_->grid() == grid_.get()) {
        target_->setGrid(nullptr);
    }
    running_ = false;
    ActionInterval::stop();
}

void GridAction::update(float t) {
    if (!running_ || !grid_) return;
    lastT_ = t;
    apply(t);
}

Grid3D* GridAction::mesh() const { return tiled_ ? nullptr : static_cast<Grid3D*>(grid_.get()); }

TiledGrid3D* GridAction::tiles() const { return tiled_ ? static_cast<TiledGrid3D*>(grid_.get()) : nullptr; }

}  // namespace engine
