// Grid of separate quads over a node's content.
#include "engine/tiled_grid3d.h"

#include "engine/log.h"

namespace engine {
namespace {

// Builds a grid of quads that share no vertices, so a tile can move without pulling its neighbours
// along. The requested size first goes through fitTiles, which raises sides below 1 to 1 and
// coarsens a grid with too many vertices. The constructor then lays out four vertices, four
// texture coordinates and six indices per tile and copies the original vertices as the current
// ones. setTile overwrites current corners only, so effects can start from the originals on each
// frame.
GridSize fitTiles(GridSize size) {
    GridSize s{size.columns < 1 ? 1 : size.columns, size.rows < 1 ? 1 : size.rows};
    auto count = [](GridSize g) {
        // Each side is widened before multiplying, since the product of two large int sides could
        // overflow int.
        return static_cast<std::size_t>(g.columns) * static_cast<std::size_t>(g.rows) * 4;
    };
    if (count(s) <= GridBase::kMaxVertices) return s;
    const GridSize asked = s;
    // Halving the longer side evens the grid out: while still too fine, 256 x 100 becomes 128 x
    // 100, then 64 x 100, then 64 x 50.
    while (count(s) > GridBase::kMaxVertices) {
        if (s.columns >= s.rows) s.columns = s.columns / 2 > 0 ? s.columns / 2 : 1;
        else s.rows = s.rows / 2 > 0 ? s.rows / 2 : 1;
    }
    logWarning("TiledGrid3D: grid %d x %d is too fine, using %d x %d", asked.columns, asked.rows,
               s.columns, s.rows);
    return s;
}

}  // namespace

TiledGrid3D* TiledGrid3D::create(GridSize size, Size contentSize) {
    return makeAutoreleased<TiledGrid3D>(size, contentSize);
}

TiledGrid3D::TiledGrid3D(GridSize size, Size contentSize) : GridBase(fitTiles(size), contentSize, true) {
    // size_ is the fitted size; the size argument may be larger than the grid really is.
    const int cols = size_.columns, rows = size_.rows;
    const std::size_t tiles = static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows);
    originalVertices_.resize(tiles * 4);
    texCoords_.resize(tiles * 4);
    indices_.reserve(tiles * 6);
    // The last edge is the content size itself, so rounding in the cell size cannot leave a sliver
    // at the far side. Inner edges are computed alike for both neighbours, so resting tiles meet
    // exactly.
    auto edgeX = [&](int i) { return i == cols ? contentSize_.width : static_cast<float>(i) * cellSize_.x; };
    auto edgeY = [&](int j) { return j == rows ? contentSize_.height : static_cast<float>(j) * cellSize_.y; };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const std::size_t k = tileIndex(i, j) * 4;
            const float x0 = edgeX(i), x1 = edgeX(i + 1), y0 = edgeY(j), y1 = edgeY(j + 1);
            // Corner order is bottom left, bottom right, top left, top right; the texture
            // coordinates, the indices and setTile all depend on it.
            originalVertices_[k + 0] = {x0, y0, 0};
            originalVertices_[k + 1] = {x1, y0, 0};
            originalVertices_[k + 2] = {x0, y1, 0};
            originalVertices_[k + 3] = {x1, y1, 0};
            const float u0 = static_cast<float>(i) / static_cast<float>(cols);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(cols);
            const float v0 = static_cast<float>(j) / static_cast<float>(rows);
            const float v1 = static_cast<float>(j + 1) / static_cast<float>(rows);
            texCoords_[k + 0] = {u0, v0};
            texCoords_[k + 1] = {u1, v0};
            texCoords_[k + 2] = {u0, v1};
            texCoords_[k + 3] = {u1, v1};
            // Indices are 16 bits wide, so this narrowing relies on the vertex limit applied by
            // fitTiles.
            const auto b = static_cast<std::uint16_t>(k);
            // Two triangles per tile along the diagonal from bottom left to top right: the first
            // tile gives 0 1 3 and 0 3 2, the second 4 5 7 and 4 7 6.
            indices_.insert(indices_.end(), {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 3),
                                             b, static_cast<std::uint16_t>(b + 3), static_cast<std::uint16_t>(b + 2)});
        }
    }
    vertices_ = originalVertices_;
}

// i and j must lie inside the fitted grid; they are not checked here.
void TiledGrid3D::setTile(int i, int j, const GridQuad& q) {
    const std::size_t k = tileIndex(i, j) * 4;
    vertices_[k] = q.bl;
    vertices_[k + 1] = q.br;
    vertices_[k + 2] = q.tl;
    vertices_[k + 3] = q.tr;
}

}  // namespace engine
