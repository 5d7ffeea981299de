// Render textures: the target and its sprite, drawing between begin and end,
// clears and colour masks, read-back and saving with the null device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine_fixture.h"
#include "null_render_device.h"
#include "picture_files.h"

namespace {

using engine::RefPtr;
using engine::RenderTexture;

// Runs render textures against the null device, whose records of draws, clears, targets and
// textures stand in for looking at a screen. A test draws between begin and end, then reads which
// target, mask and vertex the draws reached the device with. The save tests go on through the
// disk: a blank picture is written under the writable path and loaded again. That path belongs to
// a shared object that outlives the test, so the fixture points it into a scratch folder first and
// puts the old value back afterwards.
class RenderTextureTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedWritable_ = engine::FileUtils::shared().writablePath();
        engine::FileUtils::shared().setWritablePath(pictures_.dir().file("writable"));
        pictures_.add("brush.png", 8, 8);
    }
    void TearDown() override {
        engine::FileUtils::shared().setWritablePath(savedWritable_);
        EngineTest::TearDown();
    }
    engine::NullRenderDevice& device() { return director().nullDevice(); }

    // Its folder holds both the pictures the tests load and the writable folder they save into.
    testing_support::PictureFiles pictures_;
    std::string savedWritable_;
};

TEST_F(RenderTextureTest, MakesATargetAndAFlippedSpriteOfItsSize) {
    RefPtr<RenderTexture> rt(RenderTexture::create(320, 480));
    ASSERT_NE(rt.get(), nullptr);
    EXPECT_EQ(rt->pixelsWide(), 320);
    EXPECT_EQ(rt->pixelsHigh(), 480);
    ASSERT_NE(rt->sprite(), nullptr);
    EXPECT_EQ(rt->sprite()->parent(), rt.get());
    EXPECT_EQ(rt->sprite()->contentSize(), engine::Size(320, 480));
    EXPECT_TRUE(rt->sprite()->isFlipY());
    EXPECT_EQ(device().stats().liveRenderTargets, 1u);
    const auto* info = device().texture(rt->texture()->handle());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->width, 320);
    EXPECT_EQ(info->height, 480);

    rt.reset();
    // The pool can still hold a reference from creation, so it is drained before the device's live
    // counts are checked.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(device().stats().liveRenderTargets, 0u);
    EXPECT_EQ(device().stats().liveTextures, 0u);
}

TEST_F(RenderTextureTest, BadSizesGiveNullAndALogLine) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_TRUE(logged("render texture"));
}

TEST_F(RenderTextureTest, DrawsBetweenBeginAndEndLandInTheTexture) {
    RefPtr<RenderTexture> rt(RenderTexture::create(64, 32));
    RefPtr<engine::Sprite> brush(engine::Sprite::create("brush.png"));
    brush->setPosition(10, 10);
    RefPtr<engine::Sprite> hidden(engine::Sprite::create("brush.png"));
    hidden->setVisible(false);
    engine::Renderer& r = director().renderer();
    // Kept for a byte-by-byte comparison later: whatever happens between begin and end, the
    // projection must come back exactly.
    const engine::Mat4 before = r.projection();

    rt->beginWithClear(0, 0, 0, 1);
    EXPECT_TRUE(rt->isDrawing());
    // The renderer and the device must name the same target; 0 stands for the window, so it is
    // ruled out next.
    EXPECT_EQ(r.renderTarget(), device().currentTarget());
    EXPECT_NE(r.renderTarget(), 0u);
    brush->visit(r, engine::Mat4::identity());
    rt->drawNode(hidden.get());
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    EXPECT_EQ(device().currentTarget(), 0u);
    EXPECT_EQ(0, std::memcmp(r.projection().m, before.m, sizeof before.m));

    const auto& draws = device().drawsThisFrame();
    ASSERT_EQ(draws.size(), 1u);  // the hidden node drew nothing
    EXPECT_NE(draws[0].target, 0u);
    // The 8-wide brush is centred on x = 10, so its left edge lies at 10 - 4 = 6.
    EXPECT_FLOAT_EQ(draws[0].firstVertex.x, 6);  // its own transform only
    EXPECT_EQ(device().clearsThisFrame(), 1u);
}

TEST_F(RenderTextureTest, AlphaOnlyMaskAppliesInsideAndIsRestoredAtEnd) {
    RefPtr<RenderTexture> rt(RenderTexture::create(16, 16));
    RefPtr<engine::Sprite> brush(engine::Sprite::create("brush.png"));
    engine::Renderer& r = director().renderer();
    rt->begin();
    r.setColorMask(engine::ColorMask::alphaOnly());
    rt->drawNode(brush.get());
    // Ending has to send out the queued brush before the mask goes back, or the draw would be
    // recorded with the full mask.
    rt->end();
    EXPECT_EQ(r.colorMask(), engine::ColorMask::all());
    ASSERT_EQ(device().drawsThisFrame().size(), 1u);
    EXPECT_EQ(device().drawsThisFrame()[0].mask, engine::ColorMask::alphaOnly());
}

TEST_F(RenderTextureTest, ClearAloneBeginsAndEnds) {
    RefPtr<RenderTexture> rt(RenderTexture::create(16, 16));
    rt->clear(0, 0, 0, 0);
    EXPECT_FALSE(rt->isDrawing());
    EXPECT_EQ(device().clearsThisFrame(), 1u);
    EXPECT_EQ(device().currentTarget(), 0u);
    // One switch to the texture and one back to the window.
    EXPECT_EQ(device().stats().targetSwitches, 2u);
}

TEST_F(RenderTextureTest, NewImageKeepsTheSizeAndReadsBlankFromTheNullDevice) {
    RefPtr<RenderTexture> rt(RenderTexture::create(30, 20));
    const engine::Image image = rt->newImage();
    EXPECT_EQ(image.width(), 30);
    EXPECT_EQ(image.height(), 20);
    // The number of zero bytes equals the size of the buffer only if no byte is anything else.
    EXPECT_EQ(std::count(image.pixels().begin(), image.pixels().end(), 0),
              static_cast<long>(image.pixels().size()));
}

struct SaveCase {
    const char* name;
    bool withAlpha;
    std::uint8_t expectedAlpha;  // of the blank contents read back
};

class RenderTextureSave : public RenderTextureTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(RenderTextureSave, SavesABlankPictureOfItsSizeIntoTheWritableFolder) {
    RefPtr<RenderTexture> rt(RenderTexture::create(40, 24));
    ASSERT_TRUE(rt->saveToFile(GetParam().name, GetParam().withAlpha));
    const std::string path = engine::FileUtils::shared().writablePath() + GetParam().name;
    ASSERT_TRUE(std::filesystem::exists(path));
    engine::Image back;
    ASSERT_TRUE(back.loadPng(path));
    EXPECT_EQ(back.width(), 40);
    EXPECT_EQ(back.height(), 24);
    // Byte 3 is the alpha of the first pixel, after its red, green and blue.
    EXPECT_EQ(back.pixels()[3], GetParam().expectedAlpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderTextureSave,
                         ::testing::Values(SaveCase{"Image_Save.png", false, 255},  // no alpha channel: opaque
                                           SaveCase{"with_alpha.png", true, 0}));

TEST_F(RenderTextureTest, SavingToAnUnwritablePlaceFailsAndSaysSo) {
    RefPtr<RenderTexture> rt(RenderTexture::create(4, 4));
    // The folder does not exist, so the write must fail, and the log has to name the file.
    EXPECT_FALSE(rt->saveToFile("/nonexistent-folder/x.png", true));
    EXPECT_TRUE(logged("x.png"));
}

TEST_F(RenderTextureTest, ASceneCanBeDrawnIntoItAndItsSpriteDrawsInTheFrame) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Sprite::create("brush.png"));
    director().runWithScene(scene);
    step();
    RefPtr<RenderTexture> snapshot(RenderTexture::create(320, 480));
    snapshot->begin();
    scene->visit(director().renderer(), engine::Mat4::identity());
    snapshot->end();
    // The scene was visited by hand between begin and end, so its last draw must carry the
    // texture's target, not the window's.
    EXPECT_NE(device().drawsThisFrame().back().target, 0u);

    RenderTexture* canvas = RenderTexture::create(320, 480);
    // The canvas is 320 wide and centred on x = 160, which puts its left edge at 160 - 160 = 0,
    // the value checked at the end.
    canvas->setPosition(160, 240);
    scene->addChild(canvas);
    step();
    // The brush and the canvas's sprite: two textures, two draws into the frame.
    EXPECT_EQ(device().stats().drawCalls, 2u);
    EXPECT_EQ(device().drawsThisFrame().back().target, 0u);
    EXPECT_FLOAT_EQ(device().drawsThisFrame().back().firstVertex.x, 0);  // centred on the window
}

}  // namespace
