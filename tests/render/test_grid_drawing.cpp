// Nodes drawn through their grids on the GL device: an undeformed grid shows
// the node exactly (at the frame's resolution, nested too), finished flips
// show it mirrored, split tiles move the picture, depth is drawn in
// perspective with the nearer parts on top, and StopGrid ends it all.
#include <string>
#include <vector>

#include "render/canvas_pool.h"
#include "engine/color_layer.h"
#include "engine/flip3d.h"
#include "engine/grid3d.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/sprite.h"
#include "engine/stop_grid.h"
#include "engine/tiled_grid3d.h"
#include "engine/tiles_split.h"
#include "engine/turn_off_tiles.h"
#include "gl_scene_fixture.h"

namespace engine::test {
namespace {

// A scene whose picture shows any mirror, turn or blur: the quadrant sprite
// over a two-colour background with a sharp edge.
Scene* patternScene() {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({40, 40, 160, 255}));
    ColorLayer* strip = ColorLayer::create({200, 200, 200, 255}, 7, 60);
    strip->setPosition(3, 0);
    scene->addChild(strip);
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
    sprite->setPosition(20, 30);
    sprite->setScale(4);
    scene->addChild(sprite);
    return scene;
}

// --- Undeformed grids ---------------------------------------------------------------

struct RestCase {
    const char* name;
    float frameScale;  // frame pixels per design point
    bool nested;       // a second grid on a layer inside the scene
};

class GridAtRest : public GlSceneTest, public ::testing::WithParamInterface<RestCase> {
protected:
    Size frameSize() const override { return {40 * GetParam().frameScale, 60 * GetParam().frameScale}; }
};

TEST_P(GridAtRest, ShowsTheNodeExactlyAsWithoutAGrid) {
    Scene* scene = patternScene();
    director().runWithScene(scene);
    step();
    const Image plain = frame();

    scene->setGrid(Grid3D::create({5, 7}, scene->contentSize()));
    Layer* inner = nullptr;
    if (GetParam().nested) {
        inner = Layer::create();
        inner->addChild(ColorLayer::create({250, 120, 0, 255}, 6, 6));
        scene->addChild(inner);
        step();
        scene->setGrid(nullptr);
        step();
        const Image innerPlain = frame();
        inner->setGrid(TiledGrid3D::create({3, 3}, inner->contentSize()));
        scene->setGrid(Grid3D::create({5, 7}, scene->contentSize()));
        step();
        EXPECT_EQ(CanvasPool::shared().lentCount(), 0u);
        EXPECT_GE(CanvasPool::shared().size(), 2u) << "a grid inside a grid needs a canvas of its own";
        EXPECT_EQ(differingPixels(frame(), innerPlain, 0), 0u);
        return;
    }
    step();
    EXPECT_EQ(differingPixels(frame(), plain, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Frames, GridAtRest,
                         ::testing::Values(RestCase{"DesignResolution", 1, false}, RestCase{"DoubleResolution", 2, false},
                                           RestCase{"Nested", 1, true}, RestCase{"NestedDoubleResolution", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Finished flips -------------------------------------------------------------------

struct FlipCase {
    const char* name;
    bool aboutVertical;  // Flip3D X: mirrored left to right
    Rgba topLeft, topRight, bottomLeft, bottomRight;
};

class FinishedFlip : public GlSceneTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FinishedFlip, LeavesThePictureMirroredUntilStopGrid) {
    const FlipCase& c = GetParam();
    Scene* scene = patternScene();
    director().runWithScene(scene);
    step();
    Action* flip = c.aboutVertical ? static_cast<Action*>(Flip3D::createX(0.5f)) : Flip3D::createY(0.5f);
    scene->runAction(flip);
    step(15);  // half way: edge-on, only the clear colour where the picture was
    const Image middle = frame();
    EXPECT_TRUE(near(at(middle, 20, 30), kBlack, 40));
    step(30);
    ASSERT_EQ(scene->numberOfRunningActions(), 0u);
    const Image mirrored = frame();
    EXPECT_TRUE(near(at(mirrored, 18, 32), c.topLeft));
    EXPECT_TRUE(near(at(mirrored, 22, 32), c.topRight));
    EXPECT_TRUE(near(at(mirrored, 18, 28), c.bottomLeft));
    EXPECT_TRUE(near(at(mirrored, 22, 28), c.bottomRight));
    // The strip at x 3..10 shows where a mirror puts it.
    const bool stripRight = c.aboutVertical;
    EXPECT_TRUE(near(at(mirrored, stripRight ? 33 : 6, 50), {200, 200, 200, 255}));

    scene->runAction(StopGrid::create());
    step();
    EXPECT_EQ(scene->grid(), nullptr);
    const Image plain = frame();
    EXPECT_TRUE(near(at(plain, 18, 32), kRed));
    EXPECT_TRUE(near(at(plain, 6, 50), {200, 200, 200, 255}));
}

INSTANTIATE_TEST_SUITE_P(Axes, FinishedFlip,
                         ::testing::Values(FlipCase{"LeftToRight", true, kGreen, kRed, kYellow, kBlue},
                                           FlipCase{"TopToBottom", false, kBlue, kYellow, kRed, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Tiles moved apart ------------------------------------------------------------------

TEST_F(GlSceneTest, SplitRowsCarryTheirPartOfThePictureSideways) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({255, 0, 0, 255}, 20, 60));
    ColorLayer* right = ColorLayer::create({0, 255, 0, 255}, 20, 60);
    right->setPosition(20, 0);
    scene->addChild(right);
    director().runWithScene(scene);
    step();
    // Half way: the bottom row has moved half the width right, the top row left.
    RefPtr<TilesSplit> split = TilesSplit::createRows(1.0f, 2);
    split->startWithTarget(scene);
    split->update(0.5f);
    step();
    const Image f = frame();
    EXPECT_TRUE(near(at(f, 10, 15), kBlack));
    EXPECT_TRUE(near(at(f, 30, 15), kRed));
    EXPECT_TRUE(near(at(f, 10, 45), kGreen));
    EXPECT_TRUE(near(at(f, 30, 45), kBlack));
    split->stop();
}

TEST_F(GlSceneTest, TilesAllSwitchedOffLeaveWhatIsBeneathAndNothingElse) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({40, 40, 160, 255}));
    Layer* covered = Layer::create();
    covered->addChild(ColorLayer::create({250, 120, 0, 255}, 30, 40));
    scene->addChild(covered);
    director().runWithScene(scene);
    RefPtr<TurnOffTiles> off = TurnOffTiles::create(1.0f, {4, 6}, 3);
    off->startWithTarget(covered);
    off->update(0.5f);
    step();
    // Half the tiles are off: part of the orange still shows, part shows the blue beneath.
    const Image half = frame();
    int orange = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 30; ++x) orange += near(at(half, x, y), {250, 120, 0, 255}) ? 1 : 0;
    }
    EXPECT_GT(orange, 0);
    EXPECT_LT(orange, 30 * 40);
    off->update(1.0f);
    step();
    EXPECT_EQ(CanvasPool::shared().lentCount(), 0u);
    const Image gone = frame();
    covered->setVisible(false);
    step();
    EXPECT_EQ(differingPixels(gone, frame(), 0), 0u) << "the switched-off layer still shows";
}

// --- Depth ----------------------------------------------------------------------------

class GridDepth : public GlSceneTest {
protected:
    // The eye of the perspective sits this far from the window (design height / 1.1566).
    static float eyeDistance() { return 60.0f / 1.1566f; }
};

TEST_F(GridDepth, AMeshLiftedTowardsTheViewerLooksLarger) {
    Scene* scene = Scene::create();
    ColorLayer* square = ColorLayer::create({255, 255, 255, 255}, 10, 10);
    square->setPosition(15, 25);
    scene->addChild(square);
    director().runWithScene(scene);
    TiledGrid3D* grid = TiledGrid3D::create({1, 1}, scene->contentSize());
    scene->setGrid(grid);
    // A third of the way to the eye: everything appears 1.5 times as large about the centre.
    GridQuad q = grid->originalTile(0, 0);
    for (GridVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->z = eyeDistance() / 3;
    grid->setTile(0, 0, q);
    step();
    const Image f = frame();
    EXPECT_TRUE(near(at(f, 20, 30), kWhite));
    EXPECT_TRUE(near(at(f, 26, 30), kWhite));  // within 7.5 of the centre
    EXPECT_TRUE(near(at(f, 20, 23), kWhite));
    EXPECT_TRUE(near(at(f, 28, 30), kBlack));
    EXPECT_TRUE(near(at(f, 20, 21), kBlack));
}

TEST_F(GridDepth, NearerTilesCoverFartherOnesWhateverTheirOrder) {
    // Bottom half red, top half green; the bottom tile (drawn first in the
    // grid's order) is lifted over the top tile and nearer the viewer.
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({255, 0, 0, 255}, 40, 30));
    ColorLayer* top = ColorLayer::create({0, 255, 0, 255}, 40, 30);
    top->setPosition(0, 30);
    scene->addChild(top);
    director().runWithScene(scene);
    TiledGrid3D* grid = TiledGrid3D::create({1, 2}, scene->contentSize());
    scene->setGrid(grid);
    GridQuad lifted = grid->originalTile(0, 1);
    for (GridVertex* v : {&lifted.bl, &lifted.br, &lifted.tl, &lifted.tr}) v->z = 2;
    grid->setTile(0, 0, GridQuad{{lifted.bl.x, lifted.bl.y, 2}, {lifted.br.x, lifted.br.y, 2},
                                 {lifted.tl.x, lifted.tl.y, 2}, {lifted.tr.x, lifted.tr.y, 2}});
    step();
    const Image f = frame();
    EXPECT_TRUE(near(at(f, 20, 45), kRed)) << "the nearer tile is on top";
    EXPECT_TRUE(near(at(f, 20, 10), kBlack)) << "where the bottom tile was";
}

}  // namespace
}  // namespace engine::test
