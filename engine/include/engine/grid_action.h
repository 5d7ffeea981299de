// Base of the grid effects: actions that deform a node's picture through a
// grid (see grid_base.h for the mesh layout the renderer draws).
//
// Grid life on the node:
// - At start the effect attaches its grid to the node (Node::setGrid). A grid
//   the node already has is reused when it is of the same kind and size (one
//   effect following another in a sequence deforms the same mesh); otherwise a
//   new grid replaces it.
// - update(t) recomputes every vertex from the undeformed positions, so the
//   mesh depends only on t (and, for the random effects, the seed).
// - When the effect runs to its end the grid stays on the node, showing the
//   last mesh (tiles stay faded, a flipped picture stays flipped), until a
//   StopGrid action, another effect or the node's end removes it.
// - When the effect is stopped before its end (stopAllActions, a sequence
//   stopped half-way) it takes its grid off the node at once, so no
//   half-deformed picture is left behind.
// Two effects must not run on one node at the same time. Game thread only.
#pragma once

#include "engine/action.h"
#include "engine/grid_base.h"

namespace engine {

class Grid3D;
class TiledGrid3D;

class GridAction : public ActionInterval {
public:
    GridSize gridSize() const { return size_; }
    // The grid this effect deforms (null before start).
    GridBase* grid() const { return grid_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    GridAction(float duration, GridSize size, bool tiled);
    // Computes the mesh for normalised time t (usually 0..1; eased effects
    // may go beyond).
    virtual void apply(float t) = 0;
    // Called at start once the grid is in place (effects set up per-run state).
    virtual void prepare() {}

    Grid3D* mesh() const;        // for mesh effects (null for tiled ones)
    TiledGrid3D* tiles() const;  // for tiled effects (null for mesh ones)

private:
    GridSize size_;
    bool tiled_;
    RefPtr<GridBase> grid_;
    float lastT_ = 0;
    bool running_ = false;
};

}  // namespace engine
