// KivSound: music and effects go to the engine's audio front unchanged, and
// muting is by volume only.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio.h"
#include "kit/KivSound.h"
#include "kit_test.h"
#include "null_audio_backend.h"

namespace {

using Music = engine::NullAudioBackend::MusicState;

// Puts a null backend behind the shared audio front for each test, so a call made through KivSound
// can be checked by asking backend_ what reached it.
class Sound : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        engine::Audio::shared().setBackend(&backend_);
    }
    void TearDown() override {
        // The shared front was given a plain pointer to a member of this fixture. It is taken back
        // here, while backend_ still exists, because the front outlives the fixture and would
        // otherwise keep a dangling pointer into the next test.
        engine::Audio::shared().setBackend(nullptr);
        KitTest::TearDown();
    }
    // Audio files that do not exist still get ids: the paths are what we check.
    static bool endsWith(const std::string& path, const std::string& file) {
        // The size test has to come first: for a path shorter than the file name the unsigned
        // subtraction would wrap and compare would throw. For "x/b.m4a" and "b.m4a" the sizes are
        // 7 and 5, so the comparison starts at index 2. Whatever directory stands in front of the
        // name is ignored.
        return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
    }
    engine::NullAudioBackend backend_;
};

TEST_F(Sound, EffectsGetIdsAndPlayWithTheSoundOff) {
    // The game's "off": both volumes at 0.
    KivSound::applyEffectsVolume(0.0f);
    KivSound::applyMusicVolume(0.0f);
    const engine::EffectId first = KivSound::playEffect("button.m4a");
    const engine::EffectId second = KivSound::playEffect("Shower Please.m4a", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Silence must not be taken as a reason to skip playback: at volume 0 the effects still count
    // as playing, so their ids stay usable for later pause or stop calls.
    EXPECT_TRUE(backend_.isEffectPlaying(first));
    EXPECT_TRUE(backend_.isEffectPlaying(second));
    EXPECT_FLOAT_EQ(KivSound::fetchEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(KivSound::fetchMusicVolume(), 0.0f);
}

TEST_F(Sound, OneArgumentFormsDoNotLoop) {
    const engine::EffectId once = KivSound::playEffect("a.m4a");
    const engine::EffectId looping = KivSound::playEffect("b.m4a", true);
    EXPECT_FALSE(backend_.isEffectLooping(once));
    EXPECT_TRUE(backend_.isEffectLooping(looping));
    EXPECT_TRUE(endsWith(backend_.effectPath(looping), "b.m4a"));
    KivSound::playMusic("BG Low.mp3");
    EXPECT_FALSE(backend_.isMusicLooping());
    // The same track is asked for again with only the loop flag changed, so a second call for the
    // current file must not be dropped as a repeat.
    KivSound::playMusic("BG Low.mp3", true);
    EXPECT_TRUE(backend_.isMusicLooping());
    EXPECT_TRUE(endsWith(backend_.musicPath(), "BG Low.mp3"));
}

TEST_F(Sound, VolumesReadBackAsSet) {
    KivSound::applyEffectsVolume(1.0f);
    // The two volumes differ, so a mix-up between music and effects would show in the values read
    // back.
    KivSound::applyMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(KivSound::fetchEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(KivSound::fetchMusicVolume(), 0.4f);
}

TEST_F(Sound, MusicStatesThroughPauseResumeAndStop) {
    EXPECT_FALSE(KivSound::checkPlayMusic());
    KivSound::playMusic("BG Low.mp3", true);
    // The two queries part ways only in the paused state: checkPlayMusic stays true from play
    // until stop, while checkMusicPlaying is true only when the music is actually running.
    EXPECT_TRUE(KivSound::checkPlayMusic());
    EXPECT_TRUE(KivSound::checkMusicPlaying());
    KivSound::pauseMusic();
    EXPECT_TRUE(KivSound::checkPlayMusic()) << "still about to play while paused";
    EXPECT_FALSE(KivSound::checkMusicPlaying());
    KivSound::resumeMusic();
    EXPECT_TRUE(KivSound::checkMusicPlaying());
    KivSound::rewindMusic();
    EXPECT_EQ(backend_.musicRewinds(), 1);
    KivSound::stopMusic();
    EXPECT_FALSE(KivSound::checkPlayMusic());
    EXPECT_EQ(backend_.musicState(), Music::Stopped);
}

TEST_F(Sound, StoppingMusicKeepsItsDataUnlessAskedToRelease) {
    KivSound::applyPreloadMusic("BG Low.mp3");
    // Checked before anything is played, so that the count of 1 after the first stop means the
    // data was kept and not that it was loaded by playing.
    ASSERT_EQ(backend_.preloadedMusic().size(), 1u);
    KivSound::playMusic("BG Low.mp3");
    KivSound::stopMusic();
    EXPECT_EQ(backend_.preloadedMusic().size(), 1u);
    KivSound::playMusic("BG Low.mp3");
    // The argument makes the stop also drop the preloaded data; the call without it above left the
    // entry in place.
    KivSound::stopMusic(true);
    EXPECT_TRUE(backend_.preloadedMusic().empty());
}

// One row of the control table: an action on two playing effects and the state each should be in
// afterwards. Playing and paused are separate flags: a paused effect is not playing, and a stopped
// one is neither.
struct EffectCase {
    const char* what;
    // Receives both ids, and each row uses the one it needs or neither.
    std::function<void(engine::EffectId a, engine::EffectId b)> act;
    bool aPlaying, aPaused, bPlaying, bPaused;
};

class EffectControls : public Sound, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectControls, ReachTheRightEffects) {
    const EffectCase& c = GetParam();
    // Both effects loop, so neither has a natural end that could explain a stopped state.
    const engine::EffectId a = KivSound::playEffect("a.m4a", true);
    const engine::EffectId b = KivSound::playEffect("b.m4a", true);
    c.act(a, b);
    // Both effects are checked in every row, so an action meant for one that also touches the
    // other fails. The row's text is printed because the four flags alone don't tell which action
    // ran.
    EXPECT_EQ(backend_.isEffectPlaying(a), c.aPlaying) << c.what;
    EXPECT_EQ(backend_.isEffectPaused(a), c.aPaused) << c.what;
    EXPECT_EQ(backend_.isEffectPlaying(b), c.bPlaying) << c.what;
    EXPECT_EQ(backend_.isEffectPaused(b), c.bPaused) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, EffectControls,
    ::testing::Values(
        EffectCase{"pause one", [](auto a, auto) { KivSound::pauseEffect(a); }, false, true, true, false},
        EffectCase{"pause and resume one",
                   [](auto a, auto) {
                       // This row ends in the same flags the effects started with, so it relies on
                       // the "pause one" row to show that the pause itself takes hold.
                       KivSound::pauseEffect(a);
                       KivSound::resumeEffect(a);
                   },
                   true, false, true, false},
        EffectCase{"stop one", [](auto, auto b) { KivSound::stopEffect(b); }, true, false, false, false},
        EffectCase{"pause all", [](auto, auto) { KivSound::pauseAllEffects(); }, false, true, false, true},
        EffectCase{"pause and resume all",
                   [](auto, auto) {
                       KivSound::pauseAllEffects();
                       KivSound::resumeAllEffects();
                   },
                   true, false, true, false},
        EffectCase{"stop all", [](auto, auto) { KivSound::stopAllEffects(); }, false, false, false, false}));

TEST_F(Sound, PreloadAndUnloadEffects) {
    KivSound::preloadEffect("button.m4a");
    EXPECT_EQ(backend_.preloadedEffects().size(), 1u);
    // Unloading goes by the same file name as preloading; no effect id is involved, since nothing
    // was played.
    KivSound::unloadEffect("button.m4a");
    EXPECT_TRUE(backend_.preloadedEffects().empty());
}

}  // namespace
