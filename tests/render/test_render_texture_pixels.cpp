// Render textures on the GL device: saved upright with and without alpha and
// loaded back, the eraser punching a hole through an alpha-only mask, and the
// painting and eraser blends on a transparent canvas, checked as numbers.
#include <string>

#include "engine/color_layer.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "gl_scene_fixture.h"
#include "scratch_dir.h"

namespace engine::test {
namespace {

constexpr BlendFunc kPaint{blend::kOne, blend::kOneMinusSrcAlpha};
constexpr BlendFunc kErase{blend::kZero, blend::kOneMinusSrcAlpha};


class RenderTexturePixels : public GlSceneTest {
protected:
    // 8 x 8: the top half opaque red, the bottom half blue at alpha 128.
    RenderTexture* twoToneTexture() {
        RenderTexture* rt = RenderTexture::create(8, 8);
        EXPECT_NE(rt, nullptr);
        rt->beginWithClear(0, 0, 0, 0);
        ColorLayer* top = ColorLayer::create({255, 0, 0, 255}, 8, 4);
        top->setPosition(0, 4);
        rt->drawNode(top);
        rt->drawNode(ColorLayer::create({0, 0, 255, 128}, 8, 4));
        rt->end();
        return rt;
    }

    testing_support::ScratchDir dir_;
};

TEST_F(RenderTexturePixels, SavedFilesAreUprightWithStraightAlphaOrOverBlack) {
    RenderTexture* rt = twoToneTexture();
    const std::string withAlpha = dir_.file("with_alpha.png");
    const std::string withoutAlpha = dir_.file("without_alpha.png");
    ASSERT_TRUE(rt->saveToFile(withAlpha, true));
    ASSERT_TRUE(rt->saveToFile(withoutAlpha, false));

    Image a, b;
    ASSERT_TRUE(a.loadPng(withAlpha));
    ASSERT_TRUE(b.loadPng(withoutAlpha));
    ASSERT_EQ(a.width(), 8);
    ASSERT_EQ(a.height(), 8);
    // The file's first row is the top of the drawing.
    EXPECT_TRUE(near(at(a, 3, 6), kRed));
    EXPECT_TRUE(near(at(a, 3, 1), {0, 0, 255, 128}));
    EXPECT_TRUE(near(at(b, 3, 6), kRed));
    EXPECT_TRUE(near(at(b, 3, 1), {0, 0, 128, 255}));
}

TEST_F(RenderTexturePixels, ASavedFileLoadsBackAsThePictureItWas) {
    RenderTexture* rt = twoToneTexture();
    const std::string path = dir_.file("snapshot.png");
    ASSERT_TRUE(rt->saveToFile(path, true));

    // The render texture's own sprite on the left, the reloaded file on the right.
    Scene* scene = Scene::create();
    rt->setPosition(4, 4);
    scene->addChild(rt);
    Sprite* loaded = Sprite::create(path);
    ASSERT_NE(loaded->texture(), nullptr);
    loaded->setAnchorPoint({0, 0});
    loaded->setPosition(20, 0);
    scene->addChild(loaded);
    director().runWithScene(scene);
    step();
    const Image f = frame();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_TRUE(near(at(f, 20 + x, y), at(f, x, y), 1)) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_TRUE(near(at(f, 22, 6), kRed));
    EXPECT_TRUE(near(at(f, 22, 1), {0, 0, 128, 255}));
}

TEST_F(RenderTexturePixels, TheEraserThroughTheAlphaMaskUncoversWhatLiesBelow) {
    // An opaque green snapshot over a red scene; a 4 x 4 eraser stamp at its centre.
    RenderTexture* mud = RenderTexture::create(8, 8);
    ASSERT_NE(mud, nullptr);
    mud->clear(0, 1, 0, 1);
    Sprite* brush = Sprite::createWithTexture(texture(1, 1, {kWhite}));
    brush->setScale(4);
    brush->setPosition(4, 4);
    brush->setBlendFunc(kErase);
    mud->begin();
    director().renderer().setColorMask(ColorMask::alphaOnly());
    mud->drawNode(brush);
    director().renderer().setColorMask(ColorMask::all());
    mud->end();

    const Image contents = mud->newImage();
    EXPECT_EQ(at(contents, 4, 4)[3], 0);      // a hole where the brush went
    EXPECT_EQ(at(contents, 0, 0)[3], 255);    // untouched elsewhere
    EXPECT_TRUE(near(at(contents, 0, 7), kGreen));

    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create({255, 0, 0, 255}));
    mud->setPosition(4, 4);
    mud->sprite()->setBlendFunc(BlendFunc::straightAlpha());
    scene->addChild(mud);
    director().runWithScene(scene);
    step();
    const Image f = frame();
    EXPECT_TRUE(near(at(f, 4, 4), kRed));
    EXPECT_TRUE(near(at(f, 2, 2), kRed));
    EXPECT_TRUE(near(at(f, 0, 0), kGreen));
    EXPECT_TRUE(near(at(f, 7, 7), kGreen));
    EXPECT_TRUE(near(at(f, 20, 20), kRed));
}

struct StampCase {
    const char* name;
    std::uint8_t paintOpacity;   // a red stamp painted first
    std::uint8_t eraseOpacity;   // then an eraser stamp (0: none)
    Rgba expected;               // straight colour read back
};

class CanvasStamps : public RenderTexturePixels, public ::testing::WithParamInterface<StampCase> {};

TEST_P(CanvasStamps, PaintAndEraserBlendsGiveTheseNumbers) {
    const StampCase& c = GetParam();
    RenderTexture* canvas = RenderTexture::create(4, 4);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(0, 0, 0, 0);
    auto stamp = [&](Color3B colour, std::uint8_t opacity, BlendFunc blend) {
        Sprite* s = Sprite::createWithTexture(texture(1, 1, {kWhite}));
        s->setScale(4);
        s->setPosition(2, 2);
        s->setColor(colour);
        s->setOpacity(opacity);
        s->setBlendFunc(blend);
        canvas->drawNode(s);
    };
    stamp({255, 0, 0}, c.paintOpacity, kPaint);
    if (c.eraseOpacity > 0) stamp({255, 255, 255}, c.eraseOpacity, kErase);
    EXPECT_TRUE(near(at(canvas->newImage(), 1, 1), c.expected, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Blends, CanvasStamps,
    ::testing::Values(StampCase{"OpaquePaint", 255, 0, {255, 0, 0, 255}},
                      StampCase{"HalfPaint", 128, 0, {255, 0, 0, 128}},
                      StampCase{"HalfPaintHalfErased", 128, 128, {255, 0, 0, 64}},
                      StampCase{"PaintFullyErased", 255, 255, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderTexturePixels, KeptContentsComeBackExactlyAfterTheSurfaceIsMadeAgain) {
    RenderTexture* rt = twoToneTexture();
    const Image kept = rt->contents();
    // Premultiplied, as held: the half-transparent blue is (0, 0, 128, 128).
    EXPECT_TRUE(near(at(kept, 3, 1), {0, 0, 128, 128}));

    context.reset();
    context = EglOffscreenContext::create(static_cast<int>(frameSize().width), static_cast<int>(frameSize().height));
    ASSERT_NE(context, nullptr);
    device->invalidateState();
    device->setFrameFramebuffer(context->frameFramebuffer());
    rt->clear(0, 1, 0, 1);  // whatever the new texture held, it is not the drawing
    ASSERT_NE(differingPixels(rt->contents(), kept, 0), 0u);

    ASSERT_TRUE(rt->restoreContents(kept));
    EXPECT_EQ(differingPixels(rt->contents(), kept, 0), 0u);
    const Image back = rt->contents();
    for (std::size_t i = 3; i < back.pixels().size(); i += 4) ASSERT_EQ(back.pixels()[i], kept.pixels()[i]);
    // Drawing goes on over the restored pixels.
    rt->drawNode(ColorLayer::create({0, 255, 0, 255}, 2, 2));
    EXPECT_TRUE(near(at(rt->contents(), 0, 0), kGreen));
    EXPECT_TRUE(near(at(rt->contents(), 3, 6), kRed));
}

TEST_F(RenderTexturePixels, ContentsOfAnotherSizeAreNotRestored) {
    RenderTexture* rt = twoToneTexture();
    const Image before = rt->contents();
    EXPECT_FALSE(rt->restoreContents(Image(4, 8)));
    EXPECT_FALSE(rt->restoreContents(Image()));
    EXPECT_EQ(differingPixels(rt->contents(), before, 0), 0u);
}

}  // namespace
}  // namespace engine::test
