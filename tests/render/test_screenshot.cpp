// Screenshots of the frame: the frame's size in device pixels, upright, RGB,
// what the frame shows; black with the null device.
#include <string>

#include "engine/color_layer.h"
#include "engine/scene.h"
#include "gl_scene_fixture.h"
#include "scratch_dir.h"

namespace engine::test {
namespace {

class Screenshot : public GlSceneTest {
protected:
    Size frameSize() const override { return {80, 30}; }
    Size designSize() const override { return {40, 60}; }

    void showTopHalfRed() {
        Scene* scene = Scene::create();
        ColorLayer* top = ColorLayer::create({255, 0, 0, 255}, 40, 30);
        top->setPosition(0, 30);
        scene->addChild(top);
        // Half-transparent green over the bottom-left: the frame shows it over black.
        scene->addChild(ColorLayer::create({0, 255, 0, 128}, 20, 30));
        director().runWithScene(scene);
        step();
    }

    testing_support::ScratchDir dir_;
};

TEST_F(Screenshot, AFileOfTheFrameSizeShowsWhatTheFrameShows) {
    showTopHalfRed();
    const std::string path = dir_.file("shot.png");
    ASSERT_TRUE(saveFrameToPng(path));
    Image image;
    ASSERT_TRUE(image.loadPng(path));
    EXPECT_EQ(image.width(), 80);
    EXPECT_EQ(image.height(), 30);
    EXPECT_TRUE(near(at(image, 5, 25), kRed));         // the top of the file is the top of the frame
    EXPECT_TRUE(near(at(image, 60, 5), kBlack));
    EXPECT_TRUE(near(at(image, 10, 5), {0, 128, 0, 255}));
    EXPECT_EQ(differingPixels(image, frame(), 0), 0u);
}

TEST_F(Screenshot, AnUnwritablePathIsReported) {
    showTopHalfRed();
    EXPECT_FALSE(saveFrameToPng(dir_.file("no/such/folder/shot.png")));
}

TEST_F(Screenshot, TheNullDeviceGivesABlackPictureOfTheFrameSize) {
    showTopHalfRed();
    director().setRenderDevice(nullptr);
    step();
    const Image image = frame();
    ASSERT_EQ(image.width(), 80);
    ASSERT_EQ(image.height(), 30);
    EXPECT_TRUE(near(at(image, 5, 25), kBlack));
    director().setRenderDevice(device.get());
}

}  // namespace
}  // namespace engine::test
