// The generated particle definitions through the engine's own loader: each loads with its
// texture and nothing logged, the bursts end on their own, the endless ones keep particles
// alive, and the confetti spins outward.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "asset_manifest.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/texture_cache.h"

namespace {

// Puts the engine's shared state into a known condition for each test and restores it afterwards.
// Log lines are collected from the start of SetUp, so anything logged while the manifest is read
// counts as well.
class GeneratedParticles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setStderrLogging(false);
        // The sink captures this, so TearDown must remove it before the fixture is destroyed.
        sink_ = engine::addLogSink([this](engine::LogLevel, std::string_view text) { logs_.emplace_back(text); });
        saved_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        // A fixed seed makes the random spread of the particles the same on each run.
        engine::Random::shared().seed(1);
        std::string error;
        auto manifest = assets::AssetManifest::load(GRUBBINS_SOURCE_DIR "/assets/manifest.txt", &error);
        // A failure here skips the test body, but TearDown still runs, and by now saved_ and sink_
        // hold what it restores.
        ASSERT_TRUE(manifest) << error;
        for (const auto& e : manifest->entries())
            if (e.kind == "particle") names_.push_back(e.name);
    }
    void TearDown() override {
        // Autoreleased objects go first, so they have let go of their textures before the cache is
        // emptied.
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::shared().removeAllTextures();
        engine::FileUtils::shared().setSearchPaths(saved_);
        engine::removeLogSink(sink_);
        engine::setStderrLogging(true);
    }

    std::vector<std::string> names_;
    std::vector<std::string> logs_;
    std::vector<std::string> saved_;
    int sink_ = 0;
};

TEST_F(GeneratedParticles, LoadWithTheirTexturesAndEndAsTheirDurationSays) {
    ASSERT_EQ(names_.size(), 6u);
    for (const std::string& name : names_) {
        engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create(name));
        ASSERT_TRUE(system->isLoaded()) << name;
        EXPECT_NE(system->texture(), nullptr) << name;
        EXPECT_GT(system->maxParticles(), 0) << name;
        std::size_t most = 0;
        // 600 steps of 1/60 s simulate 10 s. The peak count is recorded on the way because a burst
        // may have no particles left at the end.
        for (int frame = 0; frame < 600; ++frame) {
            system->update(1.0f / 60);
            most = std::max(most, system->particleCount());
        }
        EXPECT_GT(most, 0u) << name;
        // A negative duration marks an endless system, which must still be active with live
        // particles after the 10 s. Others must be done by then.
        if (system->duration() >= 0) {
            EXPECT_TRUE(system->isDone()) << name << " still runs after 10 s";
        } else {
            EXPECT_TRUE(system->isActive()) << name;
            EXPECT_GT(system->particleCount(), 0u) << name;
        }
    }
    for (const auto& line : logs_) ADD_FAILURE() << "logged: " << line;
}

TEST_F(GeneratedParticles, ConfettiSpinsOutward) {
    engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create("puzzleExplosion.plist"));
    ASSERT_EQ(system->mode(), engine::ParticleSystem::Mode::Radius);
    system->update(1.0f / 60);
    ASSERT_GT(system->particleCount(), 0u);
    // This is a copy, since the updates below change the particles in place.
    const engine::ParticleSystem::Particle first = system->particles()[0];
    for (int frame = 0; frame < 30; ++frame) system->update(1.0f / 60);
    // The particle's index may change as others die, so it is found again by its deltaRadius and
    // turnRate, taken as constant over its life. A radius still at -1 means no match after the 30
    // frames, which are half a second.
    float radius = -1;
    for (const auto& p : system->particles()) {
        if (p.deltaRadius == first.deltaRadius && p.turnRate == first.turnRate) radius = p.radius;
    }
    ASSERT_GE(radius, 0) << "the first particle died within half a second";
    EXPECT_GT(first.deltaRadius, 0);
    EXPECT_GT(radius, first.radius);
}

}  // namespace
