// Particle systems on the GL device: the straight-alpha blend factors of a
// definition give the colours they are meant to over the frame.
#include <string>

#include "engine/particle_system.h"
#include "engine/scene.h"
#include "gl_scene_fixture.h"
#include "picture_files.h"

namespace engine::test {
namespace {

struct BlendPixelCase {
    const char* name;
    std::uint32_t source, destination;  // as a definition file gives them
    int particles;                      // all on one spot
    int red;                            // the spot's red over black
};

class ParticleSystemPixels : public GlSceneTest, public ::testing::WithParamInterface<BlendPixelCase> {};

TEST_P(ParticleSystemPixels, DefinitionBlendFactorsGiveTheirMeantColours) {
    const BlendPixelCase& c = GetParam();
    testing_support::PictureFiles files;
    ParticleDefinition d;
    d.maxParticles = c.particles;
    d.emissionRate = 6000;  // all born in the first frame
    d.life = 100;
    d.startSize = 10;
    d.startColor = d.endColor = {1, 1, 1, 0.5f};
    d.blendSource = c.source;
    d.blendDestination = c.destination;
    d.textureFileName = files.add("red.png", 4, 4, 255, 0, 0, 255);
    ParticleSystem* system = ParticleSystem::createWithDefinition(d);
    system->setPosition(20, 30);
    Scene* scene = Scene::create();
    scene->addChild(system);
    director().runWithScene(scene);
    step(2);  // enters, then emits
    ASSERT_EQ(system->particleCount(), static_cast<std::size_t>(c.particles));
    const Image f = frame();
    EXPECT_TRUE(near(at(f, 20, 30), {c.red, 0, 0, 255}, 2)) << c.name;
    EXPECT_TRUE(near(at(f, 30, 30), kBlack)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Blends, ParticleSystemPixels,
                         ::testing::Values(BlendPixelCase{"NormalOne", 770, 771, 1, 128},
                                           BlendPixelCase{"NormalTwo", 770, 771, 2, 191},
                                           BlendPixelCase{"AdditiveOne", 770, 1, 1, 128},
                                           BlendPixelCase{"AdditiveTwo", 770, 1, 2, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
