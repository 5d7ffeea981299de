// A node's camera eye drawn on the GL device: the look-at is seen in
// perspective, so an eye moved back shrinks the node about its anchor and an
// eye moved aside turns it in depth, its near edge taller than its far edge.
#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "gl_scene_fixture.h"

namespace engine::test {
namespace {

// The perspective's eye distance for a 60-point-high window.
constexpr float kEye = 60.0f / 1.1566f;

class CameraEye : public GlSceneTest {
protected:
    // A white 20 x 20 square centred in the window.
    Sprite* square() {
        Scene* scene = Scene::create();
        Sprite* s = Sprite::createWithTexture(texture(20, 20, std::vector<Rgba>(400, kWhite)));
        s->setPosition(20, 30);
        scene->addChild(s);
        director().runWithScene(scene);
        return s;
    }
    // Height of the white run through column x.
    static int columnHeight(const Image& image, int x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += at(image, x, y)[0] > 128 ? 1 : 0;
        return n;
    }
    static int rowWidth(const Image& image, int y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x) n += at(image, x, y)[0] > 128 ? 1 : 0;
        return n;
    }
};

TEST_F(CameraEye, AnUntouchedCameraChangesNothing) {
    Sprite* s = square();
    step();
    const Image before = frame();
    s->camera().restore();
    step();
    EXPECT_EQ(differingPixels(frame(), before, 0), 0u);
    EXPECT_EQ(rowWidth(before, 30), 20);
    EXPECT_EQ(columnHeight(before, 20), 20);
}

TEST_F(CameraEye, AnEyeMovedBackShowsTheNodeSmallerAboutItsAnchor) {
    Sprite* s = square();
    s->camera().setEye(0, 0, kEye);  // twice as far from the viewer: half the size
    step();
    const Image f = frame();
    EXPECT_NEAR(rowWidth(f, 30), 10, 1);
    EXPECT_NEAR(columnHeight(f, 20), 10, 1);
    EXPECT_TRUE(near(at(f, 20, 30), kWhite));
    EXPECT_TRUE(near(at(f, 27, 30), kBlack));
}

struct AsideCase {
    const char* name;
    float eyeX;
    int nearColumn, farColumn;  // columns just inside the node's edges
};

class CameraEyeAside : public CameraEye, public ::testing::WithParamInterface<AsideCase> {};

TEST_P(CameraEyeAside, TurnsTheNodeInDepthTowardsTheEye) {
    const AsideCase& c = GetParam();
    Sprite* s = square();
    s->camera().setEye(c.eyeX, 0, 20);
    step();
    const Image f = frame();
    const int nearHeight = columnHeight(f, c.nearColumn), farHeight = columnHeight(f, c.farColumn);
    EXPECT_GT(nearHeight, farHeight + 1) << "near " << nearHeight << ", far " << farHeight;
    EXPECT_LT(rowWidth(f, 30), 15);  // seen at a slant
    EXPECT_GT(rowWidth(f, 30), 5);
}

INSTANTIATE_TEST_SUITE_P(Sides, CameraEyeAside,
                         ::testing::Values(AsideCase{"Right", 20, 24, 17}, AsideCase{"Left", -20, 15, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
