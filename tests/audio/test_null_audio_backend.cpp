// The null backend's bookkeeping: what the game can observe without a sound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "null_audio_backend.h"

using engine::EffectId;
using engine::NullAudioBackend;
using MusicState = NullAudioBackend::MusicState;

namespace {

// Every test builds its own silent backend, makes calls on it and compares what its getters
// report, so no state passes between tests. Effects and music each have a table whose rows pair a
// lambda of calls with the state expected after them, and one parameterised test body checks every
// row. The effects table names its effects by the plain numbers 1 and 2, so it depends on ids
// counting from one. Plain tests cover the ids, the remembered paths and preloads, and the volume
// range.
TEST(NullAudioBackend, IdsCountFromOneAndAreNeverReused) {
    NullAudioBackend null;
    std::vector<EffectId> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(null.playEffect("a.wav", false));
        // Emptying the backend after each start is the point: a counter derived from the live
        // effects would hand out 1 again here.
        null.stopAllEffects();
    }
    ids.push_back(null.playEffect("b.wav", true));
    EXPECT_EQ(ids, (std::vector<EffectId>{1, 2, 3, 4, 5}));
}

// Effects 1 ("a", once) and 2 ("b", looping) are started, then the calls run.
struct EffectCase {
    const char* name;
    std::function<void(NullAudioBackend&)> calls;
    // Both flags false means stopped. A paused effect reports not playing, so the two are never
    // true together in a row.
    bool playing1, paused1, playing2, paused2;
    // Paused effects stay in this list and only stopped ones leave it. The order counts, because
    // whole vectors are compared.
    std::vector<EffectId> live;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EffectCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class NullEffects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(NullEffects, KeepTheStateTheCallsLeave) {
    const EffectCase& c = GetParam();
    NullAudioBackend null;
    // These assert rather than expect, since the rows and the checks below hard-code ids 1 and 2
    // and would mean nothing with other ids.
    ASSERT_EQ(null.playEffect("a.wav", false), 1u);
    ASSERT_EQ(null.playEffect("b.wav", true), 2u);
    c.calls(null);
    EXPECT_EQ(null.isEffectPlaying(1), c.playing1);
    EXPECT_EQ(null.isEffectPaused(1), c.paused1);
    EXPECT_EQ(null.isEffectPlaying(2), c.playing2);
    EXPECT_EQ(null.isEffectPaused(2), c.paused2);
    EXPECT_EQ(null.liveEffects(), c.live);
    // The looping flag and the path are expected to last just as long as the effect is live. For
    // "stop one" the list is {1}, so effect 2 must report no looping and an empty path.
    bool live2 = std::find(c.live.begin(), c.live.end(), 2u) != c.live.end();
    EXPECT_EQ(null.isEffectLooping(2), live2);
    EXPECT_FALSE(null.isEffectLooping(1));
    EXPECT_EQ(null.effectPath(2), live2 ? "b.wav" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, NullEffects,
    ::testing::Values(
        // A one-shot counts as playing until stopped: nothing here decodes it.
        EffectCase{"started", [](NullAudioBackend& n) { n.advance(100.0); }, true, false, true, false, {1, 2}},
        EffectCase{"pause one", [](NullAudioBackend& n) { n.pauseEffect(1); }, false, true, true, false, {1, 2}},
        EffectCase{"pause and resume", [](NullAudioBackend& n) { n.pauseEffect(2), n.resumeEffect(2); }, true, false,
                   true, false, {1, 2}},
        EffectCase{"stop one", [](NullAudioBackend& n) { n.stopEffect(2); }, true, false, false, false, {1}},
        EffectCase{"stop unknown", [](NullAudioBackend& n) { n.stopEffect(99); }, true, false, true, false, {1, 2}},
        EffectCase{"pause all", [](NullAudioBackend& n) { n.pauseAllEffects(); }, false, true, false, true, {1, 2}},
        EffectCase{"pause all, resume all",
                   [](NullAudioBackend& n) { n.pauseAllEffects(), n.resumeAllEffects(); }, true, false, true, false,
                   {1, 2}},
        EffectCase{"stop all", [](NullAudioBackend& n) { n.stopAllEffects(); }, false, false, false, false, {}},
        EffectCase{"resume a stopped one", [](NullAudioBackend& n) { n.stopEffect(1), n.resumeEffect(1); }, false,
                   false, true, false, {2}},
        EffectCase{"muted", [](NullAudioBackend& n) { n.setEffectsVolume(0.0f); }, true, false, true, false, {1, 2}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "pause all,
        // resume all" becomes "pause_all__resume_all". Names must also stay unique after this, so
        // two rows may not differ in punctuation alone.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct MusicCase {
    const char* name;
    std::function<void(NullAudioBackend&)> calls;
    MusicState state;
    // A pause separates these two: paused music still counts as music that will play, but not as
    // playing.
    bool willPlay, playing;
    // Counts the rewinds that took effect. Rewinding while stopped leaves it at 0 and starts
    // nothing, while rewinding paused music makes it 1 and sets the music playing again.
    int rewinds;
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class NullMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(NullMusic, FollowsTheCalls) {
    const MusicCase& c = GetParam();
    NullAudioBackend null;
    // Unlike the effects test, nothing is started beforehand, so a row that needs music must call
    // playMusic itself.
    c.calls(null);
    EXPECT_EQ(null.musicState(), c.state);
    EXPECT_EQ(null.willPlayMusic(), c.willPlay);
    EXPECT_EQ(null.isMusicPlaying(), c.playing);
    EXPECT_EQ(null.musicRewinds(), c.rewinds);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, NullMusic,
    ::testing::Values(
        MusicCase{"nothing", [](NullAudioBackend&) {}, MusicState::Stopped, false, false, 0},
        MusicCase{"play", [](NullAudioBackend& n) { n.playMusic("m.mp3", true); }, MusicState::Playing, true, true, 0},
        MusicCase{"pause", [](NullAudioBackend& n) { n.playMusic("m.mp3", true), n.pauseMusic(); },
                  MusicState::Paused, true, false, 0},
        MusicCase{"resume", [](NullAudioBackend& n) { n.playMusic("m.mp3", true), n.pauseMusic(), n.resumeMusic(); },
                  MusicState::Playing, true, true, 0},
        MusicCase{"resume without pause", [](NullAudioBackend& n) { n.resumeMusic(); }, MusicState::Stopped, false,
                  false, 0},
        MusicCase{"pause when stopped", [](NullAudioBackend& n) { n.pauseMusic(); }, MusicState::Stopped, false, false,
                  0},
        MusicCase{"stop", [](NullAudioBackend& n) { n.playMusic("m.mp3", false), n.stopMusic(false); },
                  MusicState::Stopped, false, false, 0},
        MusicCase{"rewind while paused",
                  [](NullAudioBackend& n) { n.playMusic("m.mp3", false), n.pauseMusic(), n.rewindMusic(); },
                  MusicState::Playing, true, true, 1},
        MusicCase{"rewind when stopped", [](NullAudioBackend& n) { n.rewindMusic(); }, MusicState::Stopped, false,
                  false, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(NullAudioBackend, RemembersMusicAndPreloads) {
    NullAudioBackend null;
    null.preloadMusic("m.mp3");
    null.playMusic("m.mp3", true);
    EXPECT_EQ(null.musicPath(), "m.mp3");
    EXPECT_TRUE(null.isMusicLooping());
    // The argument decides what happens to the preload: false keeps the file in the preloaded set,
    // true removes it.
    null.stopMusic(false);
    EXPECT_EQ(null.preloadedMusic().count("m.mp3"), 1u);
    null.stopMusic(true);
    EXPECT_EQ(null.preloadedMusic().count("m.mp3"), 0u);
    EXPECT_EQ(null.musicPath(), "m.mp3");  // kept after the stop

    null.preloadEffect("a.wav");
    null.preloadEffect("b.wav");
    null.unloadEffect("a.wav");
    EXPECT_EQ(null.preloadedEffects(), std::set<std::string>{"b.wav"});
}

TEST(NullAudioBackend, VolumesStartFullAndStayInRange) {
    NullAudioBackend null;
    EXPECT_EQ(null.effectsVolume(), 1.0f);
    EXPECT_EQ(null.musicVolume(), 1.0f);
    // Out-of-range values are clamped to the nearer end, so 1.5 is kept as 1 and -1 as 0. NaN
    // compares false with everything and could slip through a plain range check, so it has its own
    // row and must end as 0.
    struct {
        float given, kept;
    } cases[] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        null.setEffectsVolume(c.given);
        null.setMusicVolume(c.given);
        EXPECT_EQ(null.effectsVolume(), c.kept) << c.given;
        EXPECT_EQ(null.musicVolume(), c.kept) << c.given;
    }
}

}  // namespace
