// Regular shared-vertex mesh over a node's content.
#include "engine/grid3d.h"

#include "engine/log.h"

namespace engine {
namespace {

// Builds a flat mesh whose neighbouring cells share vertices, so moving a vertex bends the picture
// without tearing it. The requested size is first brought within the vertex limit, then positions,
// texture coordinates and triangles are filled from the fitted size.
GridSize fitMesh(GridSize size) {
    GridSize s{size.columns < 1 ? 1 : size.columns, size.rows < 1 ? 1 : size.rows};
    auto count = [](GridSize g) {
        // A side has one more vertex than it has cells: 2 x 3 cells need 3 * 4 = 12 vertices.
        return static_cast<std::size_t>(g.columns + 1) * static_cast<std::size_t>(g.rows + 1);
    };
    if (count(s) <= GridBase::kMaxVertices) return s;
    const GridSize asked = s;
    while (count(s) > GridBase::kMaxVertices) {
        // Halves the larger side, columns on a tie, and never goes below 1. If still too fine, 300
        // x 200 becomes 150 x 200, then 150 x 100.
        if (s.columns >= s.rows) s.columns = s.columns / 2 > 0 ? s.columns / 2 : 1;
        else s.rows = s.rows / 2 > 0 ? s.rows / 2 : 1;
    }
    logWarning("Grid3D: grid %d x %d is too fine, using %d x %d", asked.columns, asked.rows, s.columns,
               s.rows);
    return s;
}

}  // namespace

Grid3D* Grid3D::create(GridSize size, Size contentSize) {
    return makeAutoreleased<Grid3D>(size, contentSize);
}

Grid3D::Grid3D(GridSize size, Size contentSize) : GridBase(fitMesh(size), contentSize, false) {
    // Reads the fitted size_, not the size parameter, which may still hold the larger request.
    const int cols = size_.columns, rows = size_.rows;
    const std::size_t count = static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1);
    originalVertices_.resize(count);
    texCoords_.resize(count);
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const std::size_t k = index(i, j);
            // Edge vertices take the exact content size, not a sum of cell sizes.
            const float x = i == cols ? contentSize_.width : static_cast<float>(i) * cellSize_.x;
            const float y = j == rows ? contentSize_.height : static_cast<float>(j) * cellSize_.y;
            originalVertices_[k] = {x, y, 0};
            // Runs from 0 to 1 across the picture; fitMesh leaves at least one cell a side, so the
            // divisors are not zero.
            texCoords_[k] = {static_cast<float>(i) / static_cast<float>(cols),
                             static_cast<float>(j) / static_cast<float>(rows)};
        }
    }
    // The drawn vertices start as a copy; the originals stay flat for effects to compute from.
    vertices_ = originalVertices_;

    indices_.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows) * 6);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const auto bl = static_cast<std::uint16_t>(index(i, j));
            const auto br = static_cast<std::uint16_t>(index(i + 1, j));
            const auto tl = static_cast<std::uint16_t>(index(i, j + 1));
            const auto tr = static_cast<std::uint16_t>(index(i + 1, j + 1));
            // Two triangles split along the bl-tr diagonal, both counter-clockwise with y up.
            indices_.insert(indices_.end(), {bl, br, tr, bl, tr, tl});
        }
    }
}

}  // namespace engine
