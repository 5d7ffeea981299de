// The design scene drawn with the GL device: where a stroke paints, the eraser
// uncovering the snapshot, the footprint of every brush shape, the canvas
// after the surface was made again, and the canvas drawn only in the tiles
// painted since it was cleared. The frame is the 320 x 480 window itself,
// one device pixel per canvas texel.
#include <algorithm>
#include <cmath>

#include "design_pixel_fixture.h"
#include "kit/KivImage.h"
#include "kit/KivTiles.h"
#include "scenes/design/DesignCanvas.h"
#include "shell/AppLaunch.h"

namespace engine::test {
namespace {

constexpr Rgba kSnapshotGreen{40, 160, 40, 255};

class DesignPixels : public DesignPixelTest {
protected:
    Size frameSize() const override { return {320, 480}; }
    Size designSize() const override { return {320, 480}; }
    Image snapshot() const override {
        return picture([](int, int) { return kSnapshotGreen; });
    }
};

// The brush is 80 x 80 texels fitted to (sx, sy): about 33 x 37.5 window points.
constexpr float kHalfBrushW = 80 * 320.0f / 768 / 2 + 1;
constexpr float kHalfBrushH = 80 * 480.0f / 1024 / 2 + 1;

TEST_F(DesignPixels, APencilStrokeColoursTheCanvasAlongItsPathAndNowhereElse) {
    choosePencil(3);  // (235, 0, 0)
    const Vec2 a(60, 300), b(220, 340);
    queue(0, a);
    step();
    queue(1, b);  // one fast move: 165 points in one event
    step();
    // Shown in the frame of the move itself.
    EXPECT_TRUE(near(at(frame(), 140, 320), {235, 0, 0, 255}, 3));
    queue(2, b);
    step();

    const Image image = canvas();
    std::size_t painted = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 320; ++x) {
            const Rgba p = at(image, x, y);
            if (p[3] == 0) continue;
            ++painted;
            // Within a brush's reach of the segment, measured along each axis.
            const float t = std::clamp(((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) /
                                           ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)),
                                       0.0f, 1.0f);
            const Vec2 nearest = a + (b - a) * t;
            ASSERT_LE(std::fabs(x - nearest.x), kHalfBrushW + std::fabs(b.x - a.x) * 0.3f) << x << "," << y;
            ASSERT_LE(std::fabs(y - nearest.y), kHalfBrushH) << x << "," << y;
        }
    }
    EXPECT_GT(painted, 2000u);
    // Unbroken: every point of the path is fully painted in the pencil's colour.
    for (int k = 0; k <= 20; ++k) {
        const Vec2 p = a + (b - a) * (k / 20.0f);
        EXPECT_TRUE(near(at(image, static_cast<int>(p.x), static_cast<int>(p.y)), {235, 0, 0, 255}, 3)) << k;
    }
    // Clear: the canvas is empty and the snapshot shows everywhere above the bar.
    design_->Scrolling_Menu_Touch(
        dynamic_cast<KivButtonImage*>(design_->mainPanel()->getChildByTag(Design::kMainButtonTag + 5)));
    step();
    const Image cleared = canvas();
    for (std::size_t i = 3; i < cleared.pixels().size(); i += 4) ASSERT_EQ(cleared.pixels()[i], 0) << i;
    EXPECT_TRUE(near(at(frame(), 140, 320), kSnapshotGreen, 2));
}

TEST_F(DesignPixels, TheCanvasIsDrawnOnlyWherePaintedAndShowsWhatItShowedWhole) {
    DesignCanvas& canvas = design_->canvas();
    // The frame and its fill (full frames) with the tiles and with the canvas as one quad.
    auto savedByTiles = [&](const char* moment) {
        device->setFillCounting(true);
        director().stepFrame(0);
        const Image tiled = frame();
        const double tiledFill = device->stats().shadedPixels;
        canvas.drawAsOneQuad(true);
        director().stepFrame(0);
        const Image whole = frame();
        const double wholeFill = device->stats().shadedPixels;
        canvas.drawAsOneQuad(false);
        device->setFillCounting(false);
        EXPECT_EQ(differingPixels(tiled, whole), 0u) << moment;
        return (wholeFill - tiledFill) / (320.0 * 480.0);
    };
    EXPECT_EQ(canvas.tiles().count(KivTiles::State::Clear), canvas.tiles().columns() * canvas.tiles().rows());
    EXPECT_GT(savedByTiles("empty"), 0.99);

    choosePencil(3);
    stroke({{60, 300}, {140, 320}, {220, 340}});
    EXPECT_GT(canvas.tiles().count(KivTiles::State::Mixed), 0);
    EXPECT_GT(savedByTiles("one stroke"), 0.5);

    choosePencil(1);  // the eraser only ever leaves less to draw
    stroke({{60, 300}, {220, 340}});
    EXPECT_GT(savedByTiles("erased"), 0.5);
}

TEST_F(DesignPixels, TheEraserOverPaintShowsTheSnapshotAgain) {
    choosePencil(13);  // (32, 0, 236)
    stroke({{40, 260}, {160, 260}, {280, 260}});
    EXPECT_TRUE(near(at(frame(), 160, 260), {32, 0, 236, 255}, 3));
    choosePencil(1);
    stroke({{40, 260}, {160, 260}, {280, 260}});
    for (int x = 60; x <= 260; x += 20) {
        EXPECT_TRUE(near(at(frame(), x, 260), kSnapshotGreen, 3)) << x;
        EXPECT_EQ(at(canvas(), x, 260)[3], 0) << x;
    }
    // Paint off the eraser's path stays.
    stroke({{40, 400}, {120, 400}});
    choosePencil(13);
    stroke({{40, 400}, {120, 400}});
    EXPECT_TRUE(near(at(frame(), 80, 400), {32, 0, 236, 255}, 3));
}

TEST_F(DesignPixels, EachBrushShapeLeavesItsOwnFootprint) {
    choosePencil(11);
    std::vector<std::vector<bool>> footprints;
    const int cx = 160, cy = 300;
    for (int shape = 1; shape <= Design::kBrushes; ++shape) {
        SCOPED_TRACE(shape);
        chooseBrush(shape);
        stroke({{static_cast<float>(cx), static_cast<float>(cy)}});  // a dab
        const Image image = canvas();
        std::vector<bool> mask;
        std::size_t covered = 0;
        for (int y = cy - 20; y <= cy + 20; ++y) {
            for (int x = cx - 18; x <= cx + 18; ++x) {
                const bool on = at(image, x, y)[3] > 96;
                mask.push_back(on);
                covered += on;
            }
        }
        EXPECT_GT(covered, 20u) << "the stamp left (almost) nothing";
        // Nothing outside the brush's box.
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (std::abs(x - cx) <= 18 && std::abs(y - cy) <= 20) continue;
                ASSERT_EQ(at(image, x, y)[3], 0) << x << "," << y;
            }
        }
        for (std::size_t other = 0; other < footprints.size(); ++other) {
            std::size_t differ = 0;
            for (std::size_t i = 0; i < mask.size(); ++i) differ += mask[i] != footprints[other][i];
            EXPECT_GT(differ, 25u) << "shape " << shape << " stamps like shape " << other + 1;
        }
        footprints.push_back(mask);
        design_->canvas().clear();
    }
}

TEST_F(DesignPixels, TheCanvasReadsTheSameAfterTheSurfaceIsMadeAgain) {
    choosePencil(2);
    stroke({{30, 250}, {150, 330}, {290, 260}});
    chooseBrush(3);
    choosePencil(8);
    stroke({{40, 420}, {280, 380}});
    // This stroke is still under way when the surface goes.
    choosePencil(1);
    step(12);  // the eraser's hop is over
    queue(0, {100, 300});
    step();
    queue(1, {220, 300});
    step();
    const Image before = design_->canvas().texture()->contents();
    const Image frameBefore = frame();
    ASSERT_GT(differingPixels(frameBefore, Image(320, 480), 0), 1000u);
    ASSERT_GT(design_->canvas().loggedStamps(), 100u);

    // An Android surface loss: the old context goes with every pixel, a new
    // one comes and the renderer initialisation runs again.
    context.reset();
    context = EglOffscreenContext::create(320, 480);
    ASSERT_NE(context, nullptr);
    device->setFrameFramebuffer(context->frameFramebuffer());
    EXPECT_FALSE(AppLaunch::onRendererInit(320, 480));
    step();
    const Image after = design_->canvas().texture()->contents();
    EXPECT_EQ(differingPixels(after, before, 0), 0u);
    for (std::size_t i = 3; i < after.pixels().size(); i += 4) ASSERT_EQ(after.pixels()[i], before.pixels()[i]);
    EXPECT_EQ(differingPixels(frame(), frameBefore, 0), 0u);

    // The stroke goes on where it was.
    queue(1, {260, 300});
    step();
    queue(2, {260, 300});
    step();
    EXPECT_TRUE(near(at(frame(), 240, 300), kSnapshotGreen, 3));
    EXPECT_EQ(at(canvas(), 240, 300)[3], 0);

    // Going to the background and back loses nothing either.
    const Image painted = design_->canvas().texture()->contents();
    director().stopAnimation();
    step(3);
    director().startAnimation();
    step();
    EXPECT_EQ(differingPixels(design_->canvas().texture()->contents(), painted, 0), 0u);
}

}  // namespace
}  // namespace engine::test
