// Screenshots read the frame back from the device and keep it upright, at the
// frame size, on a real OpenGL ES 2 context (off screen) and on the null device.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/null_render_device.h"
#include "frame_shot.h"
#include "gl_test_fixture.h"
#include "scratch_dir.h"

namespace {

using engine::test::Quad;
using engine::test::Rgba;

class FrameShotGl : public engine::test::GlDeviceTest {
protected:
    Rgba at(const engine::Image& image, int x, int y) {  // (x, y) from the top-left, as PNG rows go
        const std::uint8_t* p = image.data() + (static_cast<std::size_t>(y) * image.width() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    testing_support::ScratchDir dir;
};

TEST_F(FrameShotGl, SavesTheFrameUprightAtItsSize) {
    device->clear({0, 0, 1, 1});                                  // blue everywhere
    const Quad top(0, kFrameHeight / 2, kFrameWidth, kFrameHeight, {255, 0, 0, 255});  // red upper half
    device->draw(top.call(projection));
    const Quad corner(0, 0, 4, 4, {0, 255, 0, 255});              // green bottom-left corner
    device->draw(corner.call(projection));
    device->endFrame();

    const std::string path = dir.file("shot.png");
    std::string error;
    ASSERT_TRUE(FrameShot::save(*device, kFrameWidth, kFrameHeight, path, &error)) << error;

    engine::Image image;
    ASSERT_TRUE(image.loadPng(path));
    EXPECT_EQ(image.width(), kFrameWidth);
    EXPECT_EQ(image.height(), kFrameHeight);
    EXPECT_TRUE(engine::test::near(at(image, 8, 0), {255, 0, 0, 255}));                 // top row
    EXPECT_TRUE(engine::test::near(at(image, 8, kFrameHeight - 1), {0, 0, 255, 255}));  // bottom row
    EXPECT_TRUE(engine::test::near(at(image, 0, kFrameHeight - 1), {0, 255, 0, 255}));  // bottom-left
    EXPECT_TRUE(engine::test::near(at(image, kFrameWidth - 1, kFrameHeight - 1), {0, 0, 255, 255}));
}

TEST_F(FrameShotGl, AnUnwritablePathIsAnErrorNamingIt) {
    device->endFrame();
    std::string error;
    const std::string path = dir.file("no/such/folder/shot.png");
    EXPECT_FALSE(FrameShot::save(*device, kFrameWidth, kFrameHeight, path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(FrameShotNull, TheNullDeviceGivesABlackFrameOfTheFrameSize) {
    testing_support::ScratchDir dir;
    engine::NullRenderDevice device;
    device.beginFrame(32, 48);
    device.endFrame();
    std::string error;
    ASSERT_TRUE(FrameShot::save(device, 32, 48, dir.file("null.png"), &error)) << error;
    engine::Image image;
    ASSERT_TRUE(image.loadPng(dir.file("null.png")));
    EXPECT_EQ(image.width(), 32);
    EXPECT_EQ(image.height(), 48);
    for (std::size_t i = 0; i < image.pixels().size(); i += 4) {
        ASSERT_EQ(image.pixels()[i], 0);
        ASSERT_EQ(image.pixels()[i + 3], 255) << "saved without alpha: opaque";
    }
}

}  // namespace
