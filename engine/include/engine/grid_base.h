// Mesh that a grid effect lays over a node's content.
//
// A grid action attaches a grid to its node (Node::setGrid) and rewrites the
// grid's vertices every frame; the renderer then draws the node's content into
// an off-screen texture and draws that texture through the grid's triangles
// instead of drawing the node directly.
//
// Layout for the renderer (all arrays plain and tightly packed):
// - vertices(): positions in the node's own space, design points, origin at
//   the bottom-left of the content, y up; z points towards the viewer (draw
//   with a perspective projection and depth test when z is not 0).
// - texCoords(): one per vertex, 0..1 across the node's content size, v = 0 at
//   the bottom edge (the orientation of a GL render target).
// - indices(): triangles, counter-clockwise, 16-bit (GL ES 2 without
//   extensions), so a grid never has more than 65536 vertices.
// How vertices are ordered is defined by the two concrete grids (Grid3D:
// shared vertices of a regular mesh; TiledGrid3D: four corners per tile).
// Game thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

// Number of cells across (columns) and up (rows).
struct GridSize {
    int columns = 1;
    int rows = 1;
    constexpr bool operator==(const GridSize&) const = default;
};

// Position of a grid vertex, design points in the node's space.
struct GridVertex {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const GridVertex&) const = default;
};

struct GridTexCoord {
    float u = 0, v = 0;
    constexpr bool operator==(const GridTexCoord&) const = default;
};

class GridBase : public Ref {
public:
    // Most vertices a grid may have (16-bit indices).
    static constexpr std::size_t kMaxVertices = 65536;

    GridSize size() const { return size_; }
    // The content rectangle covered, design points.
    Size contentSize() const { return contentSize_; }
    // Width and height of one cell, design points.
    Vec2 cellSize() const { return cellSize_; }
    // True for a grid of separate tiles (TiledGrid3D), false for a shared mesh.
    bool isTiled() const { return tiled_; }

    // The node is drawn through the grid only while it is active.
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    const std::vector<GridVertex>& vertices() const { return vertices_; }
    const std::vector<GridVertex>& originalVertices() const { return originalVertices_; }
    const std::vector<GridTexCoord>& texCoords() const { return texCoords_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }

    // Puts every vertex back where it started (the undeformed content).
    void restoreOriginal() { vertices_ = originalVertices_; }

protected:
    // size is clamped to at least 1 x 1; content sizes below 0 count as 0.
    GridBase(GridSize size, Size contentSize, bool tiled);

    GridSize size_;
    Size contentSize_;
    Vec2 cellSize_;
    bool tiled_ = false;
    bool active_ = true;
    std::vector<GridVertex> vertices_;
    std::vector<GridVertex> originalVertices_;
    std::vector<GridTexCoord> texCoords_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace engine
