// Particles drawn by ParticleBatch on the GL device: size, rotation,
// premultiplied colour, the texture upright, the blend function, and one draw
// call per batch.
#include <string>
#include <vector>

#include "engine/particle_batch.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "gl_scene_fixture.h"

namespace engine::test {
namespace {

// Stands in for a particle system: draws its list with one texture and blend.
class ParticleNode : public Node {
public:
    TextureHandle texture = 0;
    BlendFunc blend = BlendFunc::premultiplied();
    std::vector<ParticleQuad> particles;
    ParticleBatch batch;

    void draw(Renderer& renderer, const Mat4& modelView) override {
        batch.draw(renderer, modelView, texture, blend, particles);
    }
};

class ParticleDrawing : public GlSceneTest {
protected:
    ParticleNode* show(std::vector<ParticleQuad> particles, TextureHandle texture = 0,
                       BlendFunc blend = BlendFunc::premultiplied()) {
        Scene* scene = Scene::create();
        auto* node = makeAutoreleased<ParticleNode>();
        node->particles = std::move(particles);
        node->texture = texture;
        node->blend = blend;
        scene->addChild(node);
        director().runWithScene(scene);
        step();
        return node;
    }
};

struct SquareCase {
    const char* name;
    float rotation;
    std::vector<std::pair<int, int>> inside, outside;  // around a square of side 8 at (20, 30)
};

class ParticleSquares : public ParticleDrawing, public ::testing::WithParamInterface<SquareCase> {};

TEST_P(ParticleSquares, AreTheirSizeAndTurnedByTheirRotation) {
    const SquareCase& c = GetParam();
    show({ParticleQuad{{20, 30}, 8, c.rotation, {1, 1, 1, 1}}});
    const Image f = frame();
    for (auto [x, y] : c.inside) EXPECT_TRUE(near(at(f, x, y), kWhite)) << x << ", " << y;
    for (auto [x, y] : c.outside) EXPECT_TRUE(near(at(f, x, y), kBlack)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Rotations, ParticleSquares,
                         ::testing::Values(SquareCase{"Upright", 0, {{20, 30}, {16, 26}, {23, 33}}, {{25, 30}, {20, 35}}},
                                           // Corners now point up, down, left and right.
                                           SquareCase{"TurnedAnEighth", 45, {{20, 30}, {24, 30}, {20, 25}}, {{23, 33}, {16, 26}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleDrawing, ColoursArePremultipliedAndTheTextureShowsUpright) {
    show({ParticleQuad{{10, 10}, 6, 0, ParticleQuad::premultiply({0, 1, 0, 0.5f})},
          ParticleQuad{{25, 40}, 8, 0, {1, 1, 1, 1}}},
         quadrantTexture()->handle());
    const Image f = frame();
    // Green at half alpha over black, through the quadrant texture's corner colours.
    EXPECT_TRUE(near(at(f, 8, 12), {0, 0, 0, 255}, 1));      // red texel tinted green: nothing
    EXPECT_TRUE(near(at(f, 12, 12), {0, 128, 0, 255}, 1));   // green texel at half alpha
    EXPECT_TRUE(near(at(f, 23, 42), kRed));
    EXPECT_TRUE(near(at(f, 27, 42), kGreen));
    EXPECT_TRUE(near(at(f, 23, 38), kBlue));
    EXPECT_TRUE(near(at(f, 27, 38), kYellow));
}

TEST_F(ParticleDrawing, TheSystemsBlendFunctionIsUsed) {
    // Additive: red and green overlap to yellow.
    show({ParticleQuad{{18, 30}, 8, 0, {1, 0, 0, 1}}, ParticleQuad{{22, 30}, 8, 0, {0, 1, 0, 1}}}, 0,
         BlendFunc{blend::kOne, blend::kOne});
    const Image f = frame();
    EXPECT_TRUE(near(at(f, 15, 30), kRed));
    EXPECT_TRUE(near(at(f, 20, 30), kYellow));
    EXPECT_TRUE(near(at(f, 25, 30), kGreen));
}

struct CountCase {
    const char* name;
    std::size_t particles;
    std::size_t drawCalls;
};

class ParticleCalls : public ParticleDrawing, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCalls, OneDrawCallCarriesUpToTheBatchLimit) {
    const CountCase& c = GetParam();
    std::vector<ParticleQuad> list;
    for (std::size_t i = 0; i < c.particles; ++i) {
        list.push_back({{static_cast<float>(i % 40), static_cast<float>(i / 40 % 60)}, 2, static_cast<float>(i), {1, 1, 1, 1}});
    }
    list.push_back({{5, 5}, 0, 0, {1, 1, 1, 1}});  // no size: not drawn
    ParticleNode* node = show(std::move(list));
    EXPECT_EQ(device->stats().drawCalls, c.drawCalls);
    EXPECT_EQ(node->batch.lastQuadCount(), c.particles);
    EXPECT_EQ(device->stats().vertices, 4 * c.particles);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParticleCalls,
                         ::testing::Values(CountCase{"Few", 10, 1}, CountCase{"AtTheLimit", ParticleBatch::kMaxQuadsPerCall, 1},
                                           CountCase{"TwiceTheLimit", 2 * ParticleBatch::kMaxQuadsPerCall, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
