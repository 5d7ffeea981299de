// Grid effects: the grid's life on the node, the mesh at the start, vertices
// at chosen times worked out by hand, and the tile fades corner by corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "action_fixture.h"
#include "engine/call_func.h"
#include "engine/flip3d.h"
#include "engine/grid3d.h"
#include "engine/jump_tiles3d.h"
#include "engine/lens3d.h"
#include "engine/liquid.h"
#include "engine/page_turn3d.h"
#include "engine/ripple3d.h"
#include "engine/sequence.h"
#include "engine/shaky3d.h"
#include "engine/shaky_tiles3d.h"
#include "engine/shattered_tiles3d.h"
#include "engine/shuffle_tiles.h"
#include "engine/stop_grid.h"
#include "engine/tiled_grid3d.h"
#include "engine/tiles_fade.h"
#include "engine/tiles_split.h"
#include "engine/turn_off_tiles.h"
#include "engine/twirl.h"
#include "engine/waves.h"
#include "engine/waves3d.h"
#include "engine/waves_tiles3d.h"

namespace {

using namespace engine;
using actions_test::ActionFixture;

// The fixture's node is 120 x 80 points: a 4 x 4 grid has cells of 30 x 20.
class GridEffects : public ActionFixture {
protected:
    // Starts the effect on the node and computes its mesh for time t, as a
    // sequence or an easing would.
    GridBase* meshAt(GridAction* effect, float t) {
        // Starting the effect puts its grid on the node, and only then can update move the
        // vertices. The action is never run by the node, so time stands still between calls and
        // each test picks its own values of t. The returned grid belongs to the node.
        effect->startWithTarget(node_);
        effect->update(t);
        return node_->grid();
    }
    // Neither this cast nor the one in tiles() is checked: call mesh() only while a shared-vertex
    // effect's grid is on the node, and tiles() only while a tile effect's grid is.
    Grid3D* mesh() { return static_cast<Grid3D*>(node_->grid()); }
    TiledGrid3D* tiles() { return static_cast<TiledGrid3D*>(node_->grid()); }
    void finish(GridAction* effect) {
        // The effect is brought to its end before it is stopped, because one stopped earlier takes
        // its grid off the node.
        effect->update(1);
        effect->stop();
    }
};

// --- The grid's life on the node ----------------------------------------------

TEST_F(GridEffects, AnEffectAttachesItsGridAndLeavesItInPlaceWhenItEnds) {
    EXPECT_EQ(node_->grid(), nullptr);
    node_->runAction(TilesFade::create(0.5f, GridSize{4, 3}, TilesFade::Toward::BottomLeft));
    ASSERT_NE(node_->grid(), nullptr);
    EXPECT_TRUE(node_->grid()->isTiled());
    EXPECT_TRUE(node_->grid()->isActive());
    EXPECT_EQ(node_->grid()->size(), (GridSize{4, 3}));
    EXPECT_EQ(node_->grid()->contentSize(), Size(120, 80));
    // Half a second at 60 frames per second.
    EXPECT_EQ(framesUntilIdle(), 30);
    ASSERT_NE(node_->grid(), nullptr) << "the last mesh stays on screen";

    node_->runAction(StopGrid::create());
    // The grid goes away when StopGrid gets its frame, so one step is needed before the check.
    step();
    EXPECT_EQ(node_->grid(), nullptr);
}

TEST_F(GridEffects, AnEffectStoppedHalfWayTakesItsGridAlong) {
    node_->runAction(Waves3D::create(1.0f, GridSize{8, 8}, 2, 10));
    // Twenty of the effect's 60 frames, so it is still running when it is stopped.
    step(20);
    ASSERT_NE(node_->grid(), nullptr);
    node_->stopAllActions();
    EXPECT_EQ(node_->grid(), nullptr);
}

TEST_F(GridEffects, AFollowingEffectOfTheSameKindAndSizeReusesTheGrid) {
    // The first two effects both ask for a 5 x 5 shared-vertex mesh, while the flip needs a mesh
    // of its own size.
    Waves3D* first = Waves3D::create(0.1f, GridSize{5, 5}, 1, 10);
    Ripple3D* second = Ripple3D::create(0.1f, GridSize{5, 5}, Vec2(60, 40), 50, 1, 10);
    Flip3D* third = Flip3D::createX(0.1f);
    GridBase* seen[3] = {};
    // Each CallFunc notes the node's grid right after one effect has ended and before the next one
    // starts. The lambdas hold references to seen, which is fine because framesUntilIdle runs them
    // all within this test.
    node_->runAction(Sequence::create({first, CallFunc::create([&] { seen[0] = node_->grid(); }), second,
                                       CallFunc::create([&] { seen[1] = node_->grid(); }), third,
                                       CallFunc::create([&] { seen[2] = node_->grid(); })}));
    framesUntilIdle();
    // Two null pointers would also compare equal in the next check, so this one has to come first.
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[1], seen[0]) << "same mesh size: reused";
    EXPECT_NE(seen[2], seen[1]) << "a flip uses a 1 x 1 mesh";
    EXPECT_EQ(node_->grid()->size(), (GridSize{1, 1}));
}

TEST_F(GridEffects, EffectsLastTheirDurationInFrames) {
    const std::vector<std::function<GridAction*()>> makers = {
        [] { return TilesFade::create(0.5f, GridSize{4, 4}, TilesFade::Toward::Up); },
        [] { return TurnOffTiles::create(1.0f, GridSize{4, 4}, 7); },
        [] { return TilesSplit::createRows(0.25f, 3); },
        [] { return PageTurn3D::create(1.5f, GridSize{10, 10}); },
    };
    for (const auto& make : makers) {
        GridAction* a = make();
        // Rounded rather than cut off, so a float product just under a whole number does not lose
        // a frame. For example, 0.25 s gives 15 frames and 1.5 s gives 90.
        const int frames = static_cast<int>(std::lround(a->duration() * 60));
        node_->runAction(a);
        EXPECT_EQ(framesUntilIdle(), frames) << a->duration();
    }
}

// --- The mesh at the start ------------------------------------------------------

TEST_F(GridEffects, TheMeshAtTimeZeroIsTheUndeformedPicture) {
    struct Case {
        const char* name;
        std::function<GridAction*()> make;
    };
    // The lens is not in this list because it already bulges at time 0, as the table of
    // hand-computed positions shows.
    const Case cases[] = {
        {"waves 3d", [] { return Waves3D::create(1, GridSize{6, 4}, 3, 25); }},
        {"flip x", [] { return Flip3D::createX(1); }},
        {"flip y", [] { return Flip3D::createY(1); }},
        {"ripple", [] { return Ripple3D::create(1, GridSize{6, 4}, Vec2(60, 40), 70, 4, 30); }},
        {"liquid", [] { return Liquid::create(1, GridSize{6, 4}, 4, 20); }},
        {"waves", [] { return Waves::create(1, GridSize{6, 4}, 4, 20, true, true); }},
        {"twirl", [] { return Twirl::create(1, GridSize{6, 4}, Vec2(50, 30), 2, 2.5f); }},
        {"page turn", [] { return PageTurn3D::create(1, GridSize{6, 4}); }},
        {"shuffle", [] { return ShuffleTiles::create(1, GridSize{6, 4}, 3); }},
        {"fade top right", [] { return TilesFade::create(1, GridSize{6, 4}, TilesFade::Toward::TopRight); }},
        {"fade bottom left", [] { return TilesFade::create(1, GridSize{6, 4}, TilesFade::Toward::BottomLeft); }},
        {"fade up", [] { return TilesFade::create(1, GridSize{6, 4}, TilesFade::Toward::Up); }},
        {"fade down", [] { return TilesFade::create(1, GridSize{6, 4}, TilesFade::Toward::Down); }},
        {"turn off", [] { return TurnOffTiles::create(1, GridSize{6, 4}, 9); }},
        {"waves tiles", [] { return WavesTiles3D::create(1, GridSize{6, 4}, 2, 40); }},
        {"jump tiles", [] { return JumpTiles3D::create(1, GridSize{6, 4}, 2, 40); }},
        {"split rows", [] { return TilesSplit::createRows(1, 5); }},
        {"split columns", [] { return TilesSplit::createColumns(1, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridAction* effect = c.make();
        GridBase* g = meshAt(effect, 0);
        ASSERT_NE(g, nullptr);
        // The comparison is exact, so at t = 0 each effect has to produce offsets of precisely
        // zero, not merely tiny ones.
        EXPECT_EQ(g->vertices(), g->originalVertices());
        // Half-way the picture is deformed (an effect that does nothing would pass the line above).
        effect->update(0.3f);
        EXPECT_NE(g->vertices(), g->originalVertices());
        // The next case starts on the same node, so each effect is completed and stopped first.
        finish(effect);
    }
}

// --- Mesh effects at chosen times ------------------------------------------------

TEST_F(GridEffects, MeshVerticesMatchHandComputedPositions) {
    // The flips turn the page about x = 60: x becomes 60 + (x - 60) cos(180° t) and z becomes (x -
    // 60) sin(180° t). Their mesh is 1 x 1, so i and j of 0 or 1 name the page's corners. For
    // corner (0, 0), half-way gives x = 60 and z = -60, and the end gives x = 120 and z = 0.
    struct Case {
        const char* name;
        std::function<GridAction*()> make;
        float t;
        int i, j;
        GridVertex expected;
    };
    // Worked out from each effect's formula, e.g. waves 3d at t = 0.25 with
    // two waves of 10 points: 10 sin(pi / 4) sin(pi + (60 + 20) * 0.01).
    const Case cases[] = {
        {"waves 3d", [] { return Waves3D::create(1, GridSize{4, 4}, 2, 10); }, 0.25f, 2, 1, {60, 20, -5.0724736f}},
        {"flip x half", [] { return Flip3D::createX(1); }, 0.5f, 0, 0, {60, 0, -60}},
        {"flip x half, far corner", [] { return Flip3D::createX(1); }, 0.5f, 1, 1, {60, 80, 60}},
        {"flip x end", [] { return Flip3D::createX(1); }, 1.0f, 0, 0, {120, 0, 0}},
        {"flip y end", [] { return Flip3D::createY(1); }, 1.0f, 1, 0, {120, 80, 0}},
        {"ripple centre", [] { return Ripple3D::create(1, GridSize{4, 4}, Vec2(60, 40), 50, 1, 20); }, 0.25f, 2,
         2, {60, 40, 14.142136f}},
        {"ripple ring", [] { return Ripple3D::create(1, GridSize{4, 4}, Vec2(60, 40), 50, 1, 20); }, 0.25f, 3, 2,
         {90, 40, -2.2400973f}},
        {"ripple outside", [] { return Ripple3D::create(1, GridSize{4, 4}, Vec2(60, 40), 50, 1, 20); }, 0.25f, 0,
         0, {0, 0, 0}},
        {"twirl", [] { return Twirl::create(1, GridSize{4, 4}, Vec2(60, 40), 1, 1); }, 0.5f, 3, 2,
         {88.272354f, 50.033643f, 0}},
        {"twirl centre stays", [] { return Twirl::create(1, GridSize{4, 4}, Vec2(60, 40), 1, 1); }, 0.5f, 2, 2,
         {60, 40, 0}},
        {"liquid inside", [] { return Liquid::create(1, GridSize{4, 4}, 1, 10); }, 0.25f, 1, 1,
         {36.930117f, 26.755249f, 0}},
        {"liquid border pinned", [] { return Liquid::create(1, GridSize{4, 4}, 1, 10); }, 0.25f, 0, 2, {0, 40, 0}},
        {"vertical waves push sideways only", [] { return Waves::create(1, GridSize{4, 4}, 1, 10, false, true); },
         0.25f, 1, 1, {36.930117f, 20, 0}},
        {"lens", [] { return Lens3D::create(1, GridSize{4, 4}, Vec2(60, 40), 50); }, 0.0f, 3, 2,
         {97.022926f, 40, 5.6f}},
        {"lens centre", [] { return Lens3D::create(1, GridSize{4, 4}, Vec2(60, 40), 50); }, 0.7f, 2, 2,
         {60, 40, 8.75f}},
    };
    // The ripple fades with distance from its centre. At the centre the height is 20 sin(pi / 4) =
    // 14.142. Vertex (3, 2) is 30 away from it, which gives 14.142 x ((50 - 30) / 50)² x sin(pi /
    // 2 + 3) = -2.240. Corner (0, 0) is about 72 away, beyond the radius of 50, and does not move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the liquid, vertex (1, 1) starts at (30, 20). Its x grows by 10 sin(pi / 4) sin(pi /
        // 2 + 0.2) = 6.930 and its y by 10 sin(pi / 4) sin(pi / 2 + 0.3) = 6.755. The vertical
        // waves give the same shift in x and none in y.
        GridAction* effect = c.make();
        meshAt(effect, c.t);
        // The cast behind mesh() holds because every case in the table makes a shared-vertex
        // effect. The twirled vertex can be checked by its distance: it stays 30 from the centre,
        // since 28.272² + 10.034² is about 900.
        const GridVertex v = mesh()->vertex(c.i, c.j);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3);
        // The lens raises its centre by 8.75 and vertex (3, 2), 30 of 50 points out, by 5.6, which
        // is 8.75 x (1 - 0.6²). The expected numbers are rounded, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(v.z, c.expected.z, 1e-3);
        finish(effect);
    }
}

TEST_F(GridEffects, PageTurnLiftsTheBottomRightCornerFirstAndTurnsThePageAway) {
    PageTurn3D* turn = PageTurn3D::create(1, GridSize{12, 8});
    meshAt(turn, 0.3f);
    const float r = turn->radius();
    // The curl's radius follows the page width: 6 percent of 120 points is 7.2.
    EXPECT_FLOAT_EQ(r, 0.06f * 120);
    EXPECT_GT(mesh()->vertex(12, 0).z, 0.0f) << "bottom-right corner lifted";
    EXPECT_EQ(mesh()->vertex(0, 8), mesh()->originalVertex(0, 8)) << "top-left corner still flat";
    for (const GridVertex& v : mesh()->vertices()) {
        ASSERT_GE(v.z, 0.0f);
        // The page rolls round a cylinder lying on it, so no point can rise above its diameter,
        // here 14.4; the small extra allows for float rounding.
        ASSERT_LE(v.z, 2 * r + 1e-4f);
    }

    turn->update(1);
    // Every point lies face down on top, beyond the far side of the page.
    const float nx = -std::cos(15.0f * 3.14159265f / 180), ny = std::sin(15.0f * 3.14159265f / 180);
    // Distances are measured from the bottom-right corner along the direction of the turn. The
    // top-left corner comes to 120 x 0.966 + 80 x 0.259, about 136.6, and no point of the flat
    // page lies farther out.
    const float farthest = (0 - 120) * nx + 80 * ny;  // the top-left corner
    for (const GridVertex& v : mesh()->vertices()) {
        EXPECT_NEAR(v.z, 2 * r, 1e-4);
        // The turned page has to lie wholly past that distance, so that none of it still covers
        // the picture.
        EXPECT_GT((v.x - 120) * nx + v.y * ny, farthest);
    }
    finish(turn);
}

// --- Tile effects ----------------------------------------------------------------

// 1 whole, 0 gone, in between shrunk about its centre.
float tileSize(const GridQuad& q, const GridQuad& original) {
    // Compares widths only: a 30-point tile that now spans 7.5 to 22.5 gives 0.5. A collapsed tile
    // has equal x at both corners and gives 0.
    return (q.tr.x - q.bl.x) / (original.tr.x - original.bl.x);
}

TEST_F(GridEffects, TileFadesGoCornerByCorner) {
    using Toward = TilesFade::Toward;
    // For TopRight the sweep runs along the diagonal: tile (2, 1) has its centre at (2.5 + 1.5) /
    // 8 = 0.5, so at t = 0.5 its size is 1 - (0.625 - 0.5) / 0.25 = 0.5. For Up only the row
    // counts: at t = 0.6 the front is at 0.75 and row 2 is centred at 2.5 / 4 = 0.625, again 0.5.
    // BottomLeft and Down measure from the opposite end.
    struct Case {
        Toward toward;
        float t;
        int i, j;
        float size;  // on a 4 x 4 grid
    };
    // The front is at t x 1.25 along the sweep (0.625 at t = 0.5); a tile whose
    // centre lies at s along it has size clamp(1 - (front - s) / 0.25).
    const Case cases[] = {
        {Toward::TopRight, 0.5f, 0, 0, 0},     {Toward::TopRight, 0.5f, 1, 1, 0},
        {Toward::TopRight, 0.5f, 2, 1, 0.5f},  {Toward::TopRight, 0.5f, 3, 0, 0.5f},
        {Toward::TopRight, 0.5f, 3, 3, 1},     {Toward::BottomLeft, 0.5f, 0, 0, 1},
        {Toward::BottomLeft, 0.5f, 1, 2, 0.5f}, {Toward::BottomLeft, 0.5f, 3, 3, 0},
        {Toward::Up, 0.5f, 2, 0, 0},           {Toward::Up, 0.5f, 0, 1, 0},
        {Toward::Up, 0.5f, 0, 2, 1},           {Toward::Up, 0.6f, 0, 2, 0.5f},
        {Toward::Up, 0.6f, 1, 3, 1},           {Toward::Down, 0.5f, 2, 0, 1},
        {Toward::Down, 0.6f, 3, 1, 0.5f},      {Toward::Down, 0.5f, 3, 2, 0},
        {Toward::Down, 0.5f, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.toward) << " t " << c.t << " tile " << c.i << ","
                                        << c.j);
        TilesFade* fade = TilesFade::create(1, GridSize{4, 4}, c.toward);
        meshAt(fade, c.t);
        // Both reads come after meshAt, since the tile grid is put on the node there.
        const GridQuad q = tiles()->tile(c.i, c.j), o = tiles()->originalTile(c.i, c.j);
        EXPECT_NEAR(tileSize(q, o), c.size, 1e-5);
        // The effect's own formula is checked beside the mesh, so the two cannot drift apart.
        EXPECT_NEAR(fade->tileScale(c.i, c.j, c.t), c.size, 1e-5);
        // Shrinking keeps the tile's centre.
        EXPECT_NEAR(q.bl.x + q.tr.x, o.bl.x + o.tr.x, 1e-3);
        EXPECT_NEAR(q.bl.y + q.tr.y, o.bl.y + o.tr.y, 1e-3);
        finish(fade);
    }
}

// At t = 1 the front stands at 1.25, a full band of 0.25 past the end of the sweep. Even a tile at
// s = 1 is then down to 1 - 0.25 / 0.25 = 0.
TEST_F(GridEffects, TileFadesLeaveNothingAtTheEnd) {
    for (auto toward : {TilesFade::Toward::TopRight, TilesFade::Toward::BottomLeft, TilesFade::Toward::Up,
                        TilesFade::Toward::Down}) {
        node_->runAction(TilesFade::create(0.5f, GridSize{8, 6}, toward));
        framesUntilIdle();
        for (int j = 0; j < 6; ++j) {
            for (int i = 0; i < 8; ++i) {
                const GridQuad q = tiles()->tile(i, j);
                // The corners must meet exactly, as a tile that is only nearly gone could still
                // show as a speck. The first failure ends the test instead of reporting up to 48
                // tiles.
                ASSERT_EQ(q.bl, q.tr) << static_cast<int>(toward) << " tile " << i << "," << j;
            }
        }
    }
}

// Collects the indices of the tiles that have collapsed to a point. Returning a set lets callers
// compare which tiles are off as well as how many.
std::set<std::size_t> tilesOff(TiledGrid3D* g) {
    std::set<std::size_t> off;
    for (int j = 0; j < g->size().rows; ++j) {
        for (int i = 0; i < g->size().columns; ++i) {
            const GridQuad q = g->tile(i, j);
            if (q.bl == q.tr) off.insert(g->tileIndex(i, j));
        }
    }
    return off;
}

TEST_F(GridEffects, TurnOffTilesSwitchesOffItsShareOfTilesInASeededOrder) {
    TurnOffTiles* a = TurnOffTiles::create(1, GridSize{4, 4}, 11);
    meshAt(a, 0.5f);
    const std::set<std::size_t> firstHalf = tilesOff(tiles());
    // Half of the 16 tiles; a quarter of the time gives 4.
    EXPECT_EQ(firstHalf.size(), 8u);
    // Time runs backwards here, from 0.5 to 0.25, so the effect must also bring tiles back. What
    // is shown may depend on t alone and not on earlier updates.
    a->update(0.25f);
    EXPECT_EQ(tilesOff(tiles()).size(), 4u);
    a->update(1);
    EXPECT_EQ(tilesOff(tiles()).size(), 16u);
    finish(a);

    meshAt(TurnOffTiles::create(1, GridSize{4, 4}, 11), 0.5f);
    EXPECT_EQ(tilesOff(tiles()), firstHalf) << "same seed, same order";
    meshAt(TurnOffTiles::create(1, GridSize{4, 4}, 12), 0.5f);
    // Both seeds are fixed, so this outcome is the same on every run.
    EXPECT_NE(tilesOff(tiles()), firstHalf) << "another seed, another order";
}

TEST_F(GridEffects, ShuffleTilesEndsWithEveryCellTakenByOneTile) {
    ShuffleTiles* shuffle = ShuffleTiles::create(1, GridSize{5, 3}, 2024);
    meshAt(shuffle, 1);
    std::set<std::size_t> destinations;
    int moved = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 5; ++i) {
            // Destinations are tile indices counted row by row: on five columns, index 7 is column
            // 7 % 5 = 2 of row 7 / 5 = 1.
            const std::size_t to = shuffle->destinationOf(tiles()->tileIndex(i, j));
            destinations.insert(to);
            const GridQuad target = tiles()->originalTile(static_cast<int>(to % 5), static_cast<int>(to / 5));
            const GridQuad q = tiles()->tile(i, j);
            EXPECT_NEAR(q.bl.x, target.bl.x, 1e-3);
            EXPECT_NEAR(q.tr.y, target.tr.y, 1e-3);
            if (to != tiles()->tileIndex(i, j)) ++moved;
        }
    }
    // Fifteen different destinations for fifteen tiles means that no cell is taken twice and none
    // stays empty.
    EXPECT_EQ(destinations.size(), 15u);
    // A shuffle that left every tile in place would pass all the checks above, so at least one
    // must have moved.
    EXPECT_GT(moved, 0);

    // Half-way every tile is half-way along its straight path.
    shuffle->update(0.5f);
    const std::size_t to = shuffle->destinationOf(0);
    const GridQuad target = tiles()->originalTile(static_cast<int>(to % 5), static_cast<int>(to / 5));
    // Tile 0 starts at x = 0, so half of its way is half of the target's x. With cells 24 wide, a
    // target in column 4 starts at 96 and the tile would be at 48.
    EXPECT_NEAR(tiles()->tile(0, 0).bl.x, target.bl.x / 2, 1e-3);

    std::vector<std::size_t> order;
    // The order is copied while the effect is still active, to be compared with a second one after
    // this one has been stopped.
    for (std::size_t k = 0; k < 15; ++k) order.push_back(shuffle->destinationOf(k));
    finish(shuffle);
    ShuffleTiles* same = ShuffleTiles::create(1, GridSize{5, 3}, 2024);
    meshAt(same, 0);
    // The second effect is only at t = 0, so the order has to be settled from the seed at the
    // start and not while time passes.
    for (std::size_t k = 0; k < 15; ++k) EXPECT_EQ(same->destinationOf(k), order[k]);
}

TEST_F(GridEffects, JumpAndWaveTilesMoveWholeTilesInDepth) {
    // One jump at a quarter of the time is at its peak, sin(pi / 2) = 1, so the tiles reach the
    // full 10. The sign alternates like a chessboard: tile (1, 0) goes down while (0, 0) and (1,
    // 1) go up.
    meshAt(JumpTiles3D::create(1, GridSize{4, 4}, 1, 10), 0.25f);
    EXPECT_NEAR(tiles()->tile(0, 0).bl.z, 10, 1e-4);
    EXPECT_NEAR(tiles()->tile(0, 0).tr.z, 10, 1e-4);
    EXPECT_NEAR(tiles()->tile(1, 0).bl.z, -10, 1e-4);
    EXPECT_NEAR(tiles()->tile(1, 1).tl.z, 10, 1e-4);

    meshAt(WavesTiles3D::create(1, GridSize{4, 4}, 1, 10), 0.25f);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const GridQuad q = tiles()->tile(i, j);
            // Opposite corners are compared in pairs, and x is checked against the original,
            // because the wave may only change depth.
            EXPECT_EQ(q.bl.z, q.tr.z);
            EXPECT_EQ(q.br.z, q.tl.z);
            EXPECT_EQ(q.bl.x, tiles()->originalTile(i, j).bl.x);
        }
    }
    // Tile (1, 1) starts at (30, 20): 10 sin(pi / 4) sin(pi / 2 + 0.5).
    EXPECT_NEAR(tiles()->tile(1, 1).bl.z, 6.2054f, 1e-3);
}

TEST_F(GridEffects, SplitRowsAndColumnsSlideAlternatelyOffThePicture) {
    meshAt(TilesSplit::createRows(1, 3), 0.5f);
    EXPECT_EQ(tiles()->size(), (GridSize{1, 3}));
    // At half time a row has moved half the picture's width, 60 points: rows 0 and 2 to the right,
    // row 1 to the left. The right edge of row 2 is therefore at 120 + 60 = 180.
    EXPECT_NEAR(tiles()->tile(0, 0).bl.x, 60, 1e-4);
    EXPECT_NEAR(tiles()->tile(0, 1).bl.x, -60, 1e-4);
    EXPECT_NEAR(tiles()->tile(0, 2).tr.x, 180, 1e-4);

    TilesSplit* columns = TilesSplit::createColumns(1, 4);
    meshAt(columns, 1);
    EXPECT_EQ(tiles()->size(), (GridSize{4, 1}));
    // At the end a column has moved by the full height of 80, so its near edge just touches the
    // picture's border.
    EXPECT_NEAR(tiles()->tile(0, 0).bl.y, 80, 1e-4) << "even columns go up";
    EXPECT_NEAR(tiles()->tile(1, 0).tr.y, 0, 1e-4) << "odd columns go down";
    EXPECT_EQ(tiles()->tile(1, 0).bl.x, 30);
    finish(columns);
}

// --- Random effects ----------------------------------------------------------------

TEST_F(GridEffects, ShakyEffectsStayWithinTheirRangeAndRepeatWithTheSeed) {
    // Flattens the displacement of each vertex into x, y, z triples, so every third value, where k
    // % 3 is 2, is a depth.
    auto offsets = [](GridBase* g) {
        std::vector<float> d;
        for (std::size_t k = 0; k < g->vertices().size(); ++k) {
            d.push_back(g->vertices()[k].x - g->originalVertices()[k].x);
            d.push_back(g->vertices()[k].y - g->originalVertices()[k].y);
            d.push_back(g->vertices()[k].z - g->originalVertices()[k].z);
        }
        return d;
    };
    // hasZ mirrors the flag given to create, and changesEachFrame tells effects that draw new
    // offsets at each update from the one that keeps its first set.
    struct Case {
        const char* name;
        std::function<GridAction*(std::uint64_t)> make;
        bool hasZ;
        bool changesEachFrame;
    };
    const Case cases[] = {
        {"shaky 3d", [](std::uint64_t s) { return Shaky3D::create(1, GridSize{5, 5}, 4, true, s); }, true, true},
        {"shaky tiles", [](std::uint64_t s) { return ShakyTiles3D::create(1, GridSize{5, 5}, 4, false, s); },
         false, true},
        {"shattered tiles",
         [](std::uint64_t s) { return ShatteredTiles3D::create(1, GridSize{5, 5}, 4, true, s); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridAction* a = c.make(5);
        meshAt(a, 0.1f);
        const std::vector<float> first = offsets(node_->grid());
        float largest = 0, largestZ = 0;
        for (std::size_t k = 0; k < first.size(); ++k) {
            largest = std::max(largest, std::fabs(first[k]));
            if (k % 3 == 2) largestZ = std::max(largestZ, std::fabs(first[k]));
            // Exact comparison works because the original vertices lie on whole numbers too: cells
            // are 120 / 5 = 24 by 80 / 5 = 16 points.
            ASSERT_EQ(first[k], std::round(first[k])) << "whole points";
        }
        EXPECT_LE(largest, 4.0f);
        // Without a lower bound an effect that never moves anything would pass the range check.
        EXPECT_GT(largest, 0.0f);
        EXPECT_EQ(largestZ > 0, c.hasZ);
        a->update(0.2f);
        EXPECT_EQ(offsets(node_->grid()) != first, c.changesEachFrame);
        finish(a);

        GridAction* again = c.make(5);
        // The repeat makes the same calls as the first run, a start and a single update at 0.1.
        // Effects that change at each update would otherwise be at a different point of their
        // random sequence.
        meshAt(again, 0.1f);
        EXPECT_EQ(offsets(node_->grid()), first) << "same seed, same picture";
        finish(again);
    }
    // Shaky tiles move as a whole: the tile keeps its size.
    meshAt(ShakyTiles3D::create(1, GridSize{5, 5}, 4, false, 1), 0.5f);
    const GridQuad q = tiles()->tile(2, 3), o = tiles()->originalTile(2, 3);
    EXPECT_FLOAT_EQ(q.tr.x - q.bl.x, o.tr.x - o.bl.x);
    EXPECT_FLOAT_EQ(q.tl.y - q.br.y, o.tl.y - o.br.y);
}

}  // namespace
