// A regular mesh over a node's content: the grid of the non-tiled effects
// (waves, ripple, twirl, lens, flips, page turn).
//
// Vertex (i, j), i = 0..columns from left to right and j = 0..rows from bottom
// to top, is stored at index j * (columns + 1) + i; neighbouring cells share
// their edge vertices, so the content stays in one piece however it bends.
// Cell (i, j) is drawn as the triangles (bl, br, tr) and (bl, tr, tl).
// Game thread only.
#pragma once

#include "engine/grid_base.h"

namespace engine {

class Grid3D : public GridBase {
public:
    // size is reduced (with a warning in the log) until the mesh fits 16-bit indices.
    static Grid3D* create(GridSize size, Size contentSize);  // autoreleased
    Grid3D(GridSize size, Size contentSize);

    GridVertex vertex(int i, int j) const { return vertices_[index(i, j)]; }
    GridVertex originalVertex(int i, int j) const { return originalVertices_[index(i, j)]; }
    void setVertex(int i, int j, GridVertex v) { vertices_[index(i, j)] = v; }

    std::size_t index(int i, int j) const {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(size_.columns + 1) +
               static_cast<std::size_t>(i);
    }
};

}  // namespace engine
