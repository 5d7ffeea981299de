// Labels drawn for real: glyphs from the font's atlas show where the layout
// puts them, tinted like sprites, and their pages come back after the
// surface is re-created.
#include <filesystem>

#include "engine/files.h"
#include "engine/font.h"
#include "engine/glyph_atlas.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "gl_scene_fixture.h"

namespace engine::test {
namespace {

class LabelDrawing : public GlSceneTest {
protected:
    Size frameSize() const override { return {120, 60}; }
    Size designSize() const override { return {120, 60}; }

    void SetUp() override {
        GlSceneTest::SetUp();
        savedPaths_ = FileUtils::shared().searchPaths();
        Font::purgeCache();
    }
    void TearDown() override {
        Font::purgeCache();
        FileUtils::shared().setSearchPaths(savedPaths_);
        GlSceneTest::TearDown();
    }

    // Brightest red channel inside the rectangle (frame pixels from the bottom-left).
    static int brightest(const Image& image, int x0, int y0, int x1, int y1) {
        int best = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) best = std::max(best, static_cast<int>(at(image, x, y)[0]));
        return best;
    }

    std::vector<std::string> savedPaths_;
};

TEST_F(LabelDrawing, GlyphsShowInsideTheLabelAndNowhereElse) {
    Scene* scene = Scene::create();
    // The fallback face (DejaVu Sans) is on every machine the project builds on.
    Label* label = Label::create("HI", "fallback-face-please", 40);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 5);
    label->setColor({255, 0, 0});
    scene->addChild(label);
    director().runWithScene(scene);
    step();
    const Image image = frame();
    const Size size = label->contentSize();
    ASSERT_GT(size.width, 20);
    // Red letters inside the box, nothing outside it.
    EXPECT_GT(brightest(image, 10, 5, 10 + static_cast<int>(size.width), 5 + static_cast<int>(size.height)), 200);
    EXPECT_EQ(brightest(image, static_cast<int>(size.width) + 14, 0, 120, 60), 0);
    EXPECT_EQ(at(image, 12 + static_cast<int>(size.width) / 2, 2)[0], 0);
    // Tinted red: no green anywhere.
    int green = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x) green = std::max(green, static_cast<int>(at(image, x, y)[1]));
    EXPECT_EQ(green, 0);
}

TEST_F(LabelDrawing, PagesAreUploadedAgainAfterTheSurfaceIsRecreated) {
    Scene* scene = Scene::create();
    Label* label = Label::create("HI", "fallback-face-please", 40);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 5);
    scene->addChild(label);
    director().runWithScene(scene);
    step();
    const Image before = frame();

    device->invalidateState();  // as when the surface goes away: pixels lost, handles kept
    EXPECT_EQ(GlyphAtlas::reloadAll(), 1u);
    step();
    const Image after = frame();
    EXPECT_EQ(before.pixels(), after.pixels());
}

}  // namespace
}  // namespace engine::test
