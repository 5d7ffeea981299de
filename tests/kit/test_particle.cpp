// KivParticle: systems from definition files placed and added by the kit.
#include <string>

#include "kit/KivParticle.h"
#include "kit_test.h"

namespace {

using kit_test::KitTest;

// A small gravity-mode definition that emits 10 particles a second for 1 s.
std::string burst(const std::string& texture) {
    // The texture name is pasted into the XML as it is, so it must hold no markup characters such
    // as an ampersand. At 10 particles a second living 0.5 s each, about 5 are alive at once, so
    // the cap of 50 does not limit the burst.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "<key>emitterType</key><integer>0</integer>\n"
           "<key>maxParticles</key><integer>50</integer>\n"
           "<key>duration</key><real>1</real>\n"
           "<key>emissionRate</key><real>10</real>\n"
           "<key>particleLifespan</key><real>0.5</real>\n"
           "<key>startParticleSize</key><real>8</real>\n"
           "<key>textureFileName</key><string>" + texture + "</string>\n"
           "</dict>\n</plist>\n";
}

class KivParticleTest : public KitTest {};

TEST_F(KivParticleTest, ParticleAddPlacesAddsAndStartsTheSystem) {
    pictures_.add("spark.png", 8, 8);
    // Both files are written before particleAdd, because isLoaded is checked straight after that
    // call with no frame in between.
    pictures_.dir().write("burst.plist", burst("spark.png"));

    KivParticle* system = KivParticle::particleAdd(scene(), "burst.plist", 100, 200);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->parent(), scene());
    EXPECT_EQ(system->fetchPosition(), engine::Vec2(100, 200));
    EXPECT_TRUE(system->isLoaded());

    step(30);  // half a second at 10 a second
    // By frame 30 about 5 particles were emitted and the oldest are reaching the end of their 0.5
    // s, so the test asks for more than none and not for an exact count.
    EXPECT_GT(system->particleCount(), 0u);
    // Together with the 30 frames above this makes 120 frames, or 2 s, which leaves half a second
    // beyond the expected end at 1.5 s.
    step(90);  // emission over after 1 s, the last particle gone 0.5 s later
    EXPECT_TRUE(system->isDone());
}

TEST_F(KivParticleTest, MissingDefinitionGivesAnEmptySystemNotNull) {
    KivParticle* system = KivParticle::particleAdd(scene(), "nothing-here.plist", 10, 20);
    // An ASSERT, since every later line dereferences the pointer.
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isLoaded());
    EXPECT_EQ(system->parent(), scene());
    step(10);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(loggedPart("nothing-here.plist"));
}

TEST_F(KivParticleTest, ParticleChangeIsReportedAndChangesNothing) {
    pictures_.add("spark.png", 8, 8);
    pictures_.dir().write("burst.plist", burst("spark.png"));
    // The second definition is a valid one, so the unchanged file name below cannot be put down to
    // a definition that failed to load.
    pictures_.dir().write("other.plist", burst("spark.png"));
    KivParticle* system = KivParticle::particleAdd(scene(), "burst.plist", 0, 0);

    system->particleChange("other.plist");
    EXPECT_TRUE(logged("KivParticle: particle change not implemented."));
    EXPECT_EQ(system->file(), "burst.plist");
}

TEST_F(KivParticleTest, AccessorsActOnTheSystemNode) {
    // With a null parent the system is created but added nowhere, as the last check confirms. The
    // definition is missing too, so the accessors are shown to work on an empty system.
    KivParticle* system = KivParticle::particleAdd(nullptr, "nothing-here.plist", 0, 0);
    system->applyPositionX(5);
    // Setting one coordinate has to keep the other: the position goes from (0, 0) to (5, 0) and
    // then to (5, 6).
    system->applyPositionY(6);
    system->applyRotation(30);
    system->applyScaleX(2);
    system->applyScaleY(3);
    system->applyHidden(true);
    EXPECT_EQ(system->fetchPosition(), engine::Vec2(5, 6));
    EXPECT_FLOAT_EQ(system->fetchRotation(), 30);
    EXPECT_FLOAT_EQ(system->fetchScaleX(), 2);
    EXPECT_FLOAT_EQ(system->fetchScaleY(), 3);
    EXPECT_TRUE(system->fetchHidden());
    EXPECT_EQ(system->parent(), nullptr);
}

}  // namespace
