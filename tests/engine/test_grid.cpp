// Layout of the two grid kinds: where each vertex sits, its texture
// coordinate, and the triangles the renderer draws.
#include <gtest/gtest.h>

#include "engine/grid3d.h"
#include "engine/tiled_grid3d.h"

namespace {

using engine::Grid3D;
using engine::GridSize;
using engine::GridVertex;
using engine::RefPtr;
using engine::Size;
using engine::TiledGrid3D;

// Checks the layout of the two grid meshes: one whose cells share vertices and one whose tiles own
// their four corners. Each is built from a grid size and a content size, then read back through
// its vertices, texture coordinates and 16-bit indices. Edits go to the current mesh, while the
// original positions stay untouched for comparison and restoring. Every grid comes from a plain
// new and is handed to a RefPtr, so each test releases it once to leave the RefPtr as sole owner.
TEST(Grid3D, VerticesCoverTheContentRowByRowFromTheBottomLeft) {
    RefPtr<Grid3D> g(new Grid3D(GridSize{4, 2}, Size(100, 30)));
    g->release();  // the RefPtr holds the only reference
    // Four by two cells need 5 x 3 vertices, one more than the cells in each direction.
    ASSERT_EQ(g->vertices().size(), 15u);
    EXPECT_EQ(g->cellSize().x, 25.0f);
    EXPECT_EQ(g->cellSize().y, 15.0f);
    struct Case {
        int i, j;
        std::size_t index;
        GridVertex position;
        float u, v;
    };
    // The index is j x (columns + 1) + i: vertex (3, 1) is 1 x 5 + 3 = 8, at x = 3 x 25 = 75 with
    // u = 3 / 4.
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0}, 0, 0},         {4, 0, 4, {100, 0, 0}, 1, 0},
        {0, 1, 5, {0, 15, 0}, 0, 0.5f},     {3, 1, 8, {75, 15, 0}, 0.75f, 0.5f},
        {4, 2, 14, {100, 30, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g->index(c.i, c.j), c.index);
        EXPECT_EQ(g->vertex(c.i, c.j), c.position) << c.i << "," << c.j;
        EXPECT_EQ(g->vertices()[c.index], c.position);
        EXPECT_EQ(g->texCoords()[c.index].u, c.u);
        EXPECT_EQ(g->texCoords()[c.index].v, c.v);
    }
    EXPECT_FALSE(g->isTiled());
    EXPECT_TRUE(g->isActive());
}

TEST(Grid3D, EachCellIsTwoCounterClockwiseTrianglesSharingVertices) {
    RefPtr<Grid3D> g(new Grid3D(GridSize{2, 2}, Size(20, 20)));
    g->release();
    const auto& idx = g->indices();
    ASSERT_EQ(idx.size(), 2u * 2u * 6u);
    // Cell (1, 0): bl = 1, br = 2, tl = 4, tr = 5.
    const std::vector<std::uint16_t> cell(idx.begin() + 6, idx.begin() + 12);
    // The cell is cut along the diagonal from bottom left to top right, so vertices 1 and 5 appear
    // in both triangles.
    EXPECT_EQ(cell, (std::vector<std::uint16_t>{1, 2, 5, 1, 5, 4}));
    for (std::size_t k = 0; k < idx.size(); k += 3) {
        const GridVertex& a = g->vertices()[idx[k]];
        const GridVertex& b = g->vertices()[idx[k + 1]];
        const GridVertex& c = g->vertices()[idx[k + 2]];
        // Twice the signed area, positive for counter-clockwise order with y up. For triangle 1,
        // 2, 5 it is 10 x 10 - 0 x 10 = 100.
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(cross, 0.0f) << "triangle " << k / 3;
    }
}

TEST(Grid3D, SetVertexChangesOnlyTheCurrentMeshAndRestoreUndoesIt) {
    RefPtr<Grid3D> g(new Grid3D(GridSize{3, 3}, Size(30, 30)));
    g->release();
    g->setVertex(1, 2, {1, 2, 3});
    EXPECT_EQ(g->vertex(1, 2), (GridVertex{1, 2, 3}));
    EXPECT_EQ(g->originalVertex(1, 2), (GridVertex{10, 20, 0}));
    g->restoreOriginal();
    EXPECT_EQ(g->vertices(), g->originalVertices());
}

TEST(TiledGrid3D, EveryTileHasItsOwnFourCorners) {
    RefPtr<TiledGrid3D> g(new TiledGrid3D(GridSize{3, 2}, Size(90, 40)));
    g->release();
    ASSERT_EQ(g->vertices().size(), 3u * 2u * 4u);
    EXPECT_TRUE(g->isTiled());
    // Tile (2, 1) is tile index 5; its corners are vertices 20..23.
    EXPECT_EQ(g->tileIndex(2, 1), 5u);
    const engine::GridQuad q = g->tile(2, 1);
    EXPECT_EQ(q.bl, (GridVertex{60, 20, 0}));
    EXPECT_EQ(q.br, (GridVertex{90, 20, 0}));
    EXPECT_EQ(q.tl, (GridVertex{60, 40, 0}));
    EXPECT_EQ(q.tr, (GridVertex{90, 40, 0}));
    // Corners are stored as bl, br, tl, tr, so 20 is the bottom left and 23 the top right.
    EXPECT_EQ(g->vertices()[20], q.bl);
    EXPECT_EQ(g->vertices()[23], q.tr);
    EXPECT_FLOAT_EQ(g->texCoords()[20].u, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(g->texCoords()[23].v, 1.0f);
    // Six indices per tile put tile 5 at 5 x 6 = 30.
    const std::vector<std::uint16_t> tri(g->indices().begin() + 30, g->indices().begin() + 36);
    EXPECT_EQ(tri, (std::vector<std::uint16_t>{20, 21, 23, 20, 23, 22}));

    // Moving one tile leaves its neighbours alone.
    engine::GridQuad moved = q;
    moved.bl.x -= 5;
    g->setTile(2, 1, moved);
    EXPECT_EQ(g->tile(2, 1).bl.x, 55.0f);
    EXPECT_EQ(g->tile(1, 1), g->originalTile(1, 1));
    EXPECT_EQ(g->originalTile(2, 1), q);
}

TEST(GridSizes, DegenerateSizesBecomeOneCellAndHugeOnesFitSixteenBitIndices) {
    // Zero and negative counts are both raised to 1, which leaves a single cell with four
    // vertices.
    RefPtr<Grid3D> tiny(new Grid3D(GridSize{0, -3}, Size(10, 10)));
    tiny->release();
    EXPECT_EQ(tiny->size(), (GridSize{1, 1}));
    EXPECT_EQ(tiny->vertices().size(), 4u);

    // Taken literally this would need 401 x 301 = 120701 vertices, more than the 65536 that a
    // 16-bit index can tell apart, so the grid has to reduce its size.
    RefPtr<Grid3D> mesh(new Grid3D(GridSize{400, 300}, Size(10, 10)));
    mesh->release();
    EXPECT_LE(mesh->vertices().size(), engine::GridBase::kMaxVertices);
    // Tiles share nothing, so 200 x 200 of them would take 160000 vertices.
    RefPtr<TiledGrid3D> tiles(new TiledGrid3D(GridSize{200, 200}, Size(10, 10)));
    tiles->release();
    EXPECT_LE(tiles->vertices().size(), engine::GridBase::kMaxVertices);
    for (std::uint16_t i : tiles->indices()) ASSERT_LT(i, tiles->vertices().size());
    // The edge vertex still lands exactly on the content edge.
    EXPECT_EQ(mesh->vertex(mesh->size().columns, mesh->size().rows), (GridVertex{10, 10, 0}));
}

}  // namespace
