// The canvases grid drawing borrows: kept while an effect runs, given back to
// the device once idle, forgotten when the device changes.
#include "render/canvas_pool.h"
#include "engine/color_layer.h"
#include "engine/grid3d.h"
#include "engine/scene.h"
#include "gl_scene_fixture.h"
#include "null_render_device.h"

namespace engine::test {
namespace {

class CanvasPoolTest : public GlSceneTest {
protected:
    Scene* gridScene() {
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create({255, 0, 0, 255}));
        director().runWithScene(scene);
        step();
        return scene;
    }
};

TEST_F(CanvasPoolTest, ACanvasLastsWhileItsGridDrawsAndGoesWhenIdle) {
    Scene* scene = gridScene();
    const std::size_t textures = device->stats().liveTextures;
    const std::size_t targets = device->stats().liveRenderTargets;
    scene->setGrid(Grid3D::create({2, 2}, scene->contentSize()));
    step(static_cast<int>(CanvasPool::kIdleFrames) * 2);
    EXPECT_EQ(device->stats().liveTextures, textures + 1) << "one canvas, kept from frame to frame";
    EXPECT_EQ(device->stats().liveRenderTargets, targets + 1);

    scene->setGrid(nullptr);
    step(static_cast<int>(CanvasPool::kIdleFrames));
    EXPECT_EQ(device->stats().liveTextures, textures + 1) << "kept a little while in case a grid comes back";
    step(2);
    EXPECT_EQ(device->stats().liveTextures, textures);
    EXPECT_EQ(device->stats().liveRenderTargets, targets);
    EXPECT_EQ(CanvasPool::shared().size(), 0u);
}

TEST_F(CanvasPoolTest, CanvasesOfAnOldDeviceAreForgottenNotDestroyed) {
    Scene* scene = gridScene();
    scene->setGrid(Grid3D::create({2, 2}, scene->contentSize()));
    step();
    ASSERT_EQ(CanvasPool::shared().size(), 1u);
    director().setRenderDevice(nullptr);  // the null device from now on
    step();
    // The null device lends its own canvas; the GL one is dropped without a call to the null device.
    EXPECT_EQ(CanvasPool::shared().size(), 1u);
    EXPECT_EQ(director().nullDevice().stats().liveRenderTargets, 1u);
    director().setRenderDevice(device.get());
}

}  // namespace
}  // namespace engine::test
