// What the game hears, listened to through the disk output: every format is
// audible, loops run until stopped by id, muting is digital silence while the
// sound keeps running, and music paused for the background resumes where it
// stopped. The output is compared sample for sample with the decoded files
// wherever the mix is exact.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "disk_run.h"

using engine::EffectId;
using engine::audio::Limiter;
using engine::audio::PcmBuffer;
using namespace audio_test;

namespace {

// ---- the file keeps step with the game clock ---------------------------------

struct StepCase {
    const char* name;
    std::vector<double> steps;  // seconds per advance
    std::size_t repeat;         // times the steps are run
};

// GoogleTest finds this overload by argument lookup and uses it when it prints the parameter of a
// failed case. Without it the struct would be shown as a dump of its bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class DiskKeepsStep : public ::testing::TestWithParam<StepCase> {};

// The expected length is rounded once, from the summed time, so a backend that rounded each step
// by itself would drift. 1500 steps of 0.001 s are 1.5 s or 66150 frames, while 44.1 frames cut to
// 44 each time would give only 66000.
TEST_P(DiskKeepsStep, WritesExactlyTheSimulatedTime) {
    const StepCase& c = GetParam();
    DiskRun disk;
    ASSERT_TRUE(disk.backend);
    // It loops so that it is still playing at the end of the longest case, about 17.5 s, where the
    // last check asks for it.
    EffectId id = disk.backend->playEffect(fixture("tone_440.wav"), true);  // something to mix
    double total = 0;
    for (std::size_t r = 0; r < c.repeat; ++r)
        for (double dt : c.steps) {
            disk.backend->advance(dt);
            total += dt;
        }
    auto want = std::uint64_t(std::llround(total * kRate));
    EXPECT_EQ(disk.backend->framesWritten(), want);
    // A frame is two 16-bit samples, so four bytes. The file is read while the backend still has
    // it open, which means the frames counted as written must already have reached it.
    EXPECT_EQ(testing_support::readAll(disk.file).size(), want * 4);
    EXPECT_TRUE(disk.backend->isEffectPlaying(id));
}

// The uneven case mixes a step of zero with one of 1e-5 s, which is 0.441 of a frame and has to be
// carried over to the next steps. The single step of 12.345 s comes to about 544414.5 frames, so
// the backend must round there as llround does.
INSTANTIATE_TEST_SUITE_P(
    Steps, DiskKeepsStep,
    ::testing::Values(StepCase{"sixtieths", {1.0 / 60}, 600},             // 10 s of frames: 735 each
                      StepCase{"thirtieths", {1.0 / 30}, 7},              // 10290 frames
                      StepCase{"milliseconds", {0.001}, 1500},            // 44.1 frames each
                      StepCase{"sevenths", {1.0 / 7}, 13},                // fractions that never add up evenly
                      StepCase{"uneven", {0.016, 0.0171, 0.0, 0.05, 1e-5}, 211},
                      StepCase{"one long step", {12.345}, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a case, so "one
        // long step" becomes "one_long_step".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// Only the first half second counts, which leaves 22050 frames. A negative step must not take
// frames back, and a NaN must not get into the count, since any sum it enters turns into NaN as
// well.
TEST(DiskOutput, TimeThatRunsBackWritesNothing) {
    DiskRun disk;
    disk.backend->advance(0.5);
    disk.backend->advance(-0.25);
    disk.backend->advance(std::nan(""));
    EXPECT_EQ(disk.backend->framesWritten(), std::uint64_t(kRate / 2));
}

// The word before the colon picks the kind of output and the rest is the path. Both a path that
// cannot be opened and an unknown kind give a null pointer, so a caller has to test the result
// before using it.
TEST(DiskOutput, CannotOpenAFolderThatIsMissing) {
    testing_support::ScratchDir dir;
    EXPECT_EQ(engine::audio::MixerAudioBackend::create("disk:" + dir.file("no/such/folder/out.raw")), nullptr);
    EXPECT_EQ(engine::audio::MixerAudioBackend::create("speakers"), nullptr);
}

// Opening succeeds here and only writing fails, so the failure cannot show in the pointer that
// createDisk returns. It has to be asked for through outputFailure, which is empty until a write
// has gone wrong.
TEST(DiskOutput, AFileThatTakesNoMoreSoundIsReportedWithItsReason) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto backend = engine::audio::MixerAudioBackend::createDisk("/dev/full");  // opens, then is always full
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->outputFailure(), "");
    // A tenth of a second is 4410 frames or 17640 bytes. The reason must be there as soon as this
    // call returns, not only when the backend is closed.
    backend->advance(0.1);
    EXPECT_EQ(backend->outputFailure(), "cannot write /dev/full: No space left on device");

    // The same call on an ordinary file shows that the empty text is also what a working output
    // reports after it has written something.
    DiskRun fine;
    fine.run(0.1);
    EXPECT_EQ(fine.backend->outputFailure(), "");
}

// ---- every format is heard ------------------------------------------------------

struct AudibleCase {
    const char* file;
    double hz;  // 0: a voice, judged by level only
    bool asMusic;
};

// The same file appears once as effect and once as music, so the file name alone would not tell
// which case failed.
void PrintTo(const AudibleCase& c, std::ostream* os) { *os << c.file << (c.asMusic ? " as music" : " as effect"); }

class DiskHearsEachFormat : public ::testing::TestWithParam<AudibleCase> {};

// The tone is measured between 0.1 s and 0.4 s, away from the delayed start and from the end of
// the recording. Both sides are checked, so a decoder that fills only one channel fails.
TEST_P(DiskHearsEachFormat, AtItsPitchAndLevel) {
    const AudibleCase& c = GetParam();
    DiskRun disk;
    if (c.asMusic)
        disk.backend->playMusic(fixture(c.file), false);
    else
        disk.backend->playEffect(fixture(c.file), false);
    disk.run(0.5);
    Stereo s = disk.sound();
    // This stops the test at once if the length is wrong, because the windows below index into the
    // samples and would run past the end of a short file.
    ASSERT_EQ(s.frames(), frameAt(0.5));
    std::size_t from = frameAt(0.1), to = frameAt(0.4);
    for (const auto* side : {&s.left, &s.right}) {
        if (c.hz > 0) {
            EXPECT_NEAR(toneAmplitude(*side, from, to, c.hz), 0.5, 0.03);
            // A frequency that is no multiple of the tone, 602.8 Hz for the 440 Hz file, must be
            // nearly absent. That rules out noise, or a wrong pitch that happens to leave some
            // level at the right place.
            EXPECT_LT(toneAmplitude(*side, from, to, c.hz * 1.37), 0.01);
        } else {
            EXPECT_GT(rms(*side, 0, s.frames()), 0.02);
        }
    }
}

// Each file is run through playEffect and through playMusic, because a format that works for one
// call says nothing about the other.
INSTANTIATE_TEST_SUITE_P(Formats, DiskHearsEachFormat,
                         ::testing::Values(AudibleCase{"tone_440.wav", 440, false},
                                           AudibleCase{"tone_660.mp3", 660, false},
                                           AudibleCase{"tone_880.m4a", 880, false},
                                           AudibleCase{"voice.m4a", 0, false},
                                           AudibleCase{"tone_440.wav", 440, true},
                                           AudibleCase{"tone_660.mp3", 660, true},
                                           AudibleCase{"tone_880.m4a", 880, true},
                                           AudibleCase{"voice.m4a", 0, true}));

// ---- effects ------------------------------------------------------------------------

TEST(DiskOutput, LoopingEffectKeepsGoingUntilStoppedById) {
    DiskRun disk;
    // The volume has to be set before the sounds start. Each tone peaks at 0.5 in its file, so at
    // half volume each gives 0.25 and both together at most 0.5, which the limiter passes
    // unchanged.
    disk.backend->setEffectsVolume(0.5f);  // two tones at half: under the limiter
    EffectId beep = disk.backend->playEffect(fixture("beep_1000.wav"), true);  // 0.2 s long
    EffectId tone = disk.backend->playEffect(fixture("tone_440.wav"), true);
    EXPECT_NE(beep, tone);
    disk.run(1.5);
    EXPECT_TRUE(disk.backend->isEffectPlaying(beep));
    EXPECT_TRUE(disk.backend->isEffectLooping(beep));
    // Frames in the file are compared with the moment of a call by noting now() just before it.
    // What the call changes is heard kLag frames later, since the limiter delays its output by
    // that much.
    std::size_t stopped = disk.now();
    disk.backend->stopEffect(beep);
    // The answers change with the call itself, before any more sound is written, so game code can
    // rely on them in the same frame.
    EXPECT_FALSE(disk.backend->isEffectPlaying(beep));
    EXPECT_FALSE(disk.backend->isEffectLooping(beep));
    disk.run(0.5);
    EXPECT_TRUE(disk.backend->isEffectPlaying(tone));

    Stereo s = disk.sound();
    // Every tenth of a second until the stop has the beep, through seven loops.
    for (std::size_t f = kLag; f + 4410 <= stopped; f += 4410)
        EXPECT_NEAR(toneAmplitude(s.left, f, f + 4410, 1000), 0.25, 0.005) << "at frame " << f;
    // After it, only the other effect.
    std::size_t after = stopped + kLag;
    // The 1000 Hz tone must be gone while the 440 Hz one keeps its 0.25, which shows that the id
    // picked out one voice and left the other alone.
    EXPECT_LT(toneAmplitude(s.left, after, s.frames(), 1000), 0.005);
    EXPECT_NEAR(toneAmplitude(s.left, after, s.frames(), 440), 0.25, 0.005);
}

// The beep lasts 0.2 s, so it is still playing after 0.1 s and over after 0.35 s. No stop call is
// made: the backend has to notice the end itself and also give the voice back in the mixer.
TEST(DiskOutput, OneShotEffectEndsByItself) {
    DiskRun disk;
    EffectId id = disk.backend->playEffect(fixture("beep_1000.wav"), false);
    disk.run(0.1);
    EXPECT_TRUE(disk.backend->isEffectPlaying(id));
    disk.run(0.25);
    EXPECT_FALSE(disk.backend->isEffectPlaying(id));
    EXPECT_EQ(disk.backend->effectsInMixer(), 0u);
    Stereo s = disk.sound();
    // A sine of amplitude 0.5 has an RMS of 0.5 divided by the square root of two, about 0.354, so
    // 0.3 proves that it played at its level for its whole length.
    EXPECT_GT(rms(s.left, kLag, frameAt(0.2)), 0.3);
    EXPECT_TRUE(allZero(s.left, frameAt(0.2) + kLag, s.frames()));
}

// The pause at 0.25 s is frame 11025 and the resume at 0.75 s is frame 33075. The output for frame
// 33075 must therefore be sample frame 11025 of the file, the first one not yet heard. No fade is
// allowed at either point, as every frame is compared exactly.
TEST(DiskOutput, PausedEffectIsSilentAndResumesWhereItWas) {
    DiskRun disk;
    PcmBuffer tone = decoded("tone_440.wav");
    EffectId id = disk.backend->playEffect(fixture("tone_440.wav"), false);
    disk.run(0.25);
    std::size_t paused = disk.now();
    disk.backend->pauseEffect(id);
    EXPECT_FALSE(disk.backend->isEffectPlaying(id));
    disk.run(0.5);
    std::size_t resumed = disk.now();
    disk.backend->resumeEffect(id);
    EXPECT_TRUE(disk.backend->isEffectPlaying(id));
    disk.run(0.5);
    std::vector<std::int16_t> out = disk.raw();
    for (std::size_t f = 0; f + kLag < out.size() / 2; ++f) {
        // It stays zero in two cases: during the pause, and once the resumed tone has run past its
        // last frame.
        float want = 0;
        if (f < paused) want = tone.samples[2 * f];
        else if (f >= resumed && f - resumed + paused < tone.frames()) want = tone.samples[2 * (f - resumed + paused)];
        // Only the left side is compared, at index 2 * frame of the interleaved output. The
        // expected float goes through toS16 so that both sides of the comparison are rounded to 16
        // bits.
        ASSERT_EQ(out[2 * (f + kLag)], toS16(want)) << "frame " << f;
    }
}

TEST(DiskOutput, PauseAndResumeAllTouchOnlyLiveEffects) {
    DiskRun disk;
    disk.backend->setEffectsVolume(0.5f);
    EffectId a = disk.backend->playEffect(fixture("tone_440.wav"), true);
    EffectId b = disk.backend->playEffect(fixture("beep_1000.wav"), true);
    // This one is paused by id before it has made a sound, so its first frame is still to come
    // when everything is resumed.
    disk.backend->pauseEffect(b);
    disk.run(0.1);
    disk.backend->pauseAllEffects();
    EXPECT_FALSE(disk.backend->isEffectPlaying(a));
    std::size_t paused = disk.now();
    disk.run(0.2);
    disk.backend->resumeAllEffects();
    EXPECT_TRUE(disk.backend->isEffectPlaying(a));
    // Resuming all also starts the effect that was paused on its own. The backend does not keep
    // the two kinds of pause apart, so a game that wants one effect to stay paused has to pause it
    // again.
    EXPECT_TRUE(disk.backend->isEffectPlaying(b));
    std::size_t resumed = disk.now();
    disk.run(0.2);
    disk.backend->stopAllEffects();
    EXPECT_FALSE(disk.backend->isEffectPlaying(a));
    EXPECT_FALSE(disk.backend->isEffectPlaying(b));
    std::size_t stopped = disk.now();
    disk.run(0.1);
    Stereo s = disk.sound();
    EXPECT_LT(toneAmplitude(s.left, kLag, paused, 1000), 0.005);  // b was paused on its own
    // Both ends are shifted by kLag. The silence begins that much after the pause and lasts until
    // that much after the resume, and in between every sample must be zero, not merely quiet.
    EXPECT_TRUE(allZero(s.left, paused + kLag, resumed + kLag));
    EXPECT_NEAR(toneAmplitude(s.left, resumed + kLag, stopped, 1000), 0.25, 0.01);
    EXPECT_TRUE(allZero(s.left, stopped + kLag, s.frames()));
    EXPECT_EQ(disk.backend->effectsInMixer(), 0u);
}

// Each effect is stopped and some time is run before the next one starts, so its voice is free
// again. An id taken from the voice slot would repeat here, while a counter gives 1 to 5.
TEST(DiskOutput, IdsCountUpAndAreNeverReused) {
    DiskRun disk;
    std::vector<EffectId> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(disk.backend->playEffect(fixture("beep_1000.wav"), false));
        disk.backend->stopEffect(ids.back());
        disk.run(0.05);
    }
    EXPECT_EQ(ids, (std::vector<EffectId>{1, 2, 3, 4, 5}));
}

// Unloading removes the sound from the cache but must not free samples that a voice is still
// reading. The beep is unloaded at 0.05 s and measured from 0.1 s to 0.19 s, entirely after the
// unload and before its end at 0.2 s.
TEST(DiskOutput, UnloadingAPlayingEffectLetsItFinish) {
    DiskRun disk;
    disk.backend->preloadEffect(fixture("beep_1000.wav"));
    EXPECT_TRUE(disk.backend->isEffectCached(fixture("beep_1000.wav")));
    EffectId id = disk.backend->playEffect(fixture("beep_1000.wav"), false);
    disk.run(0.05);
    disk.backend->unloadEffect(fixture("beep_1000.wav"));
    EXPECT_FALSE(disk.backend->isEffectCached(fixture("beep_1000.wav")));
    disk.run(0.3);
    EXPECT_FALSE(disk.backend->isEffectPlaying(id));
    Stereo s = disk.sound();
    EXPECT_NEAR(toneAmplitude(s.left, frameAt(0.1), frameAt(0.19), 1000), 0.5, 0.01);
    // Played again after the unload, it is decoded again and heard again.
    disk.backend->playEffect(fixture("beep_1000.wav"), false);
    std::size_t again = disk.now();
    disk.run(0.2);
    // The file has grown since the last look, so it has to be read again before the second beep
    // can be measured.
    s = disk.sound();
    EXPECT_NEAR(toneAmplitude(s.left, again + kLag, again + frameAt(0.19), 1000), 0.5, 0.01);
}

// One tone peaks at 0.9, and 32 in phase add up to 28.8. The limiter has to bring that down to its
// threshold by lowering the gain, not by cutting off the crests.
TEST(DiskOutput, ThirtyTwoEffectsAtOnceAreLimitedWithoutClipping) {
    DiskRun disk;
    // 32 loud tones in phase: 28.8 times full scale before the limiter.
    for (int i = 0; i < 32; ++i) disk.backend->playEffect(fixture("loud_440.wav"), false);
    disk.run(0.5);
    EXPECT_EQ(disk.backend->effectsInMixer(), 32u);
    Stereo s = disk.sound();
    // The small allowance covers the rounding to 16 bits, where one step is about 0.00003.
    EXPECT_LE(peak(s.left, 0, s.frames()), Limiter::kThreshold + 1e-4f);
    // The window starts at 0.2 s to leave the gain time to settle, because a gain that is still
    // moving would itself change the shape of the wave.
    std::size_t from = frameAt(0.2), to = frameAt(0.45);
    double fundamental = toneAmplitude(s.left, from, to, 440);
    EXPECT_NEAR(fundamental, Limiter::kThreshold, 0.02);
    EXPECT_LT(toneAmplitude(s.left, from, to, 1320) / fundamental, 1e-3);  // no clipping harmonics
}

// One effect starts every sixtieth of a second, so voices come and go while the gain is moving,
// unlike the steady sum in the test above. Every fourth start loops, which leaves twelve sounds
// that do not end by themselves.
TEST(DiskOutput, ManyStaggeredEffectsNeverReachFullScale) {
    DiskRun disk;
    const char* files[] = {"tone_440.wav", "tone_660.mp3", "tone_880.m4a", "beep_1000.wav", "voice.m4a", "loud_440.wav"};
    for (int i = 0; i < 48; ++i) {
        disk.backend->playEffect(fixture(files[i % 6]), i % 4 == 0);
        disk.run(1.0 / 60);
    }
    disk.run(0.5);
    std::vector<std::int16_t> out = disk.raw();
    int top = 0;
    for (std::int16_t v : out) top = std::max(top, std::abs(int(v)));
    // The peak is taken from the raw integers, with two steps of slack for rounding.
    EXPECT_LE(top, int(Limiter::kThreshold * 32767) + 2);
    // A lower bound is needed too, or a silent file would pass.
    EXPECT_GT(top, 20000);  // and it is loud
}

// An id is handed out before it is known whether the mixer has room, so having one does not mean
// the effect is heard. With all voices looping none becomes free, and the last two effects are
// reported as not playing.
TEST(DiskOutput, BeyondTheVoiceLimitAnEffectGetsAnIdButIsNotPlayed) {
    DiskRun disk;
    std::vector<EffectId> ids;
    for (std::size_t i = 0; i < engine::audio::Mixer::kMaxVoices + 2; ++i)
        ids.push_back(disk.backend->playEffect(fixture("beep_1000.wav"), true));
    // The questions come after some sound has been produced, since the mixer has to have taken up
    // the starts before it can turn any down.
    disk.run(0.05);
    EXPECT_EQ(disk.backend->effectsInMixer(), engine::audio::Mixer::kMaxVoices);
    EXPECT_TRUE(disk.backend->isEffectPlaying(ids[engine::audio::Mixer::kMaxVoices - 1]));
    EXPECT_FALSE(disk.backend->isEffectPlaying(ids.back()));
    EXPECT_EQ(ids.back(), EffectId(engine::audio::Mixer::kMaxVoices + 2));
}

// A NaN is turned into zero, which is silence. If it were stored as it is, the comparison would
// fail, because NaN is not equal even to itself.
TEST(DiskOutput, VolumesAreClampedToTheRange) {
    DiskRun disk;
    struct Case {
        float given, kept;
    } cases[] = {{2.0f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        disk.backend->setEffectsVolume(c.given);
        disk.backend->setMusicVolume(c.given);
        EXPECT_EQ(disk.backend->effectsVolume(), c.kept) << c.given;
        EXPECT_EQ(disk.backend->musicVolume(), c.kept) << c.given;
    }
}

// ---- muting is by volume: silence, and everything keeps running --------------

TEST(DiskOutput, MutingIsDigitalSilenceAndUnmutingBringsEffectAndMusicBackAtTheirLevels) {
    // The sounds are muted at frame 22050 and unmuted at 66150. If muting had held them, the mix
    // after it would be 44100 frames behind the position that the last loop expects.
    DiskRun disk;
    PcmBuffer tone = decoded("tone_440.wav");
    PcmBuffer sweep = decoded("sweep.mp3");
    disk.backend->setEffectsVolume(1.0f);
    disk.backend->setMusicVolume(0.4f);
    EffectId id = disk.backend->playEffect(fixture("tone_440.wav"), true);
    disk.backend->playMusic(fixture("sweep.mp3"), true);
    disk.run(0.5);
    std::size_t muted = disk.now();
    disk.backend->setEffectsVolume(0.0f);
    disk.backend->setMusicVolume(0.0f);
    disk.run(1.0);
    EXPECT_TRUE(disk.backend->isEffectPlaying(id));
    EXPECT_TRUE(disk.backend->isMusicPlaying());
    std::size_t unmuted = disk.now();
    disk.backend->setEffectsVolume(1.0f);
    disk.backend->setMusicVolume(0.4f);
    disk.run(1.0);

    std::vector<std::int16_t> out = disk.raw();
    // The volume moves to its new value in a short ramp, so the exact comparison starts kRampDone
    // frames after the change. Joining both sides with a bitwise or gives zero only when both are
    // zero.
    for (std::size_t f = muted + kRampDone; f < unmuted; ++f)
        ASSERT_EQ(out[2 * (f + kLag)] | out[2 * (f + kLag) + 1], 0) << "muted frame " << f;
    // Both kept their place while muted: the loop and the music went on.
    for (std::size_t f = unmuted + kRampDone; f + kLag < out.size() / 2; ++f) {
        // The tone loops and is taken modulo its length. The sweep is read at f directly, so the
        // fixture has to be longer than the 2.5 s of this test.
        std::size_t t = f % tone.frames();
        for (int side = 0; side < 2; ++side) {
            float want = tone.samples[2 * t + side] * 1.0f + sweep.samples[2 * f + side] * 0.4f;
            ASSERT_EQ(out[2 * (f + kLag) + side], toS16(want)) << "frame " << f << " side " << side;
        }
    }
}

// ---- music ----------------------------------------------------------------------------

TEST(DiskOutput, BackgroundThenForegroundResumesMusicAndEffectsWhereTheyPaused) {
    DiskRun disk;
    PcmBuffer tone = decoded("tone_440.wav");
    PcmBuffer sweep = decoded("sweep.mp3");
    // The volume is set before the music starts because the comparison begins at frame 0 and
    // expects the full 0.4 there, with no ramp.
    disk.backend->setMusicVolume(0.4f);
    disk.backend->playMusic(fixture("sweep.mp3"), true);
    disk.backend->playEffect(fixture("tone_440.wav"), true);
    disk.run(1.0);
    std::size_t background = disk.now();
    disk.backend->pauseMusic();
    disk.backend->pauseAllEffects();
    EXPECT_FALSE(disk.backend->isMusicPlaying());
    // Paused music still counts as music that will play. This separates a pause from a stop, after
    // which both answers are false.
    EXPECT_TRUE(disk.backend->willPlayMusic());
    disk.run(0.5);
    std::size_t foreground = disk.now();
    disk.backend->resumeMusic();
    disk.backend->resumeAllEffects();
    EXPECT_TRUE(disk.backend->isMusicPlaying());
    disk.run(1.0);

    std::vector<std::int16_t> out = disk.raw();
    std::size_t gap = foreground - background;
    for (std::size_t f = 0; f + kLag < out.size() / 2; ++f) {
        bool away = f >= background && f < foreground;
        // The pause begins at frame 44100 and ends at 66150, a gap of 22050. Output frame 70000
        // therefore belongs to position 47950 in the sounds, the same for music and effect, which
        // also proves that they resume together.
        std::size_t p = f < background ? f : f - gap;  // position in the sounds
        for (int side = 0; side < 2; ++side) {
            float want = away ? 0.0f
                              : tone.samples[2 * (p % tone.frames()) + side] + sweep.samples[2 * p + side] * 0.4f;
            ASSERT_EQ(out[2 * (f + kLag) + side], toS16(want)) << "frame " << f << " side " << side;
        }
    }
}

TEST(DiskOutput, LoopingMusicRunsOnWithoutAGap) {
    DiskRun disk;
    PcmBuffer music = decoded("tone_660.mp3");
    disk.backend->playMusic(fixture("tone_660.mp3"), true);
    disk.run(2.5);
    EXPECT_TRUE(disk.backend->isMusicPlaying());
    std::vector<std::int16_t> out = disk.raw();
    // Without two full passes in the output the loop below would never cross the seam it is meant
    // to check.
    ASSERT_GT(out.size() / 2, 2 * music.frames());
    for (std::size_t f = 0; f + kLag < out.size() / 2; ++f)
        for (int side = 0; side < 2; ++side)
            ASSERT_EQ(out[2 * (f + kLag) + side], toS16(music.samples[2 * (f % music.frames()) + side]))
                << "frame " << f;
}

// The music is still running at 0.5 s and over by 1.5 s, and nobody stops it. Both state questions
// must turn false at its end, so the game can tell a finished piece from a paused one.
TEST(DiskOutput, MusicThatDoesNotLoopEndsAndSaysSo) {
    DiskRun disk;
    disk.backend->playMusic(fixture("tone_660.mp3"), false);
    disk.run(0.5);
    EXPECT_TRUE(disk.backend->isMusicPlaying());
    disk.run(1.0);
    EXPECT_FALSE(disk.backend->isMusicPlaying());
    EXPECT_FALSE(disk.backend->willPlayMusic());
    Stereo s = disk.sound();
    EXPECT_TRUE(allZero(s.left, frameAt(1.1), s.frames()));
}

// The music state through a sequence of calls: each step, then what is heard.
struct MusicStep {
    // The key into the table of calls in the test, which is looked up with at(), so a misspelt
    // name throws and does not get skipped.
    const char* call;
    // What willPlayMusic and isMusicPlaying must answer right after the call, before any further
    // sound is written.
    bool willPlay, playing;
};

struct MusicCase {
    const char* name;
    std::vector<MusicStep> steps;
    double startsAt;  // where in the music the last 0.2 s begin, -1 for silence
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class DiskMusicStates : public ::testing::TestWithParam<MusicCase> {};

// Every step is followed by half a second of sound, so the position reached depends only on the
// calls. In the resume case the music plays for 0.5 s, stands still for 0.5 s, and must go on from
// 0.5 s.
TEST_P(DiskMusicStates, FollowTheCallsAndTheSoundAgrees) {
    const MusicCase& c = GetParam();
    DiskRun disk;
    PcmBuffer sweep = decoded("sweep.mp3");
    std::string music = fixture("sweep.mp3");
    auto& b = *disk.backend;
    std::map<std::string, std::function<void()>> calls = {
        {"play", [&] { b.playMusic(music, true); }},  {"pause", [&] { b.pauseMusic(); }},
        {"resume", [&] { b.resumeMusic(); }},         {"rewind", [&] { b.rewindMusic(); }},
        {"stop", [&] { b.stopMusic(false); }},        {"stop release", [&] { b.stopMusic(true); }},
        {"preload", [&] { b.preloadMusic(music); }},
    };
    for (const MusicStep& step : c.steps) {
        calls.at(step.call)();
        EXPECT_EQ(b.willPlayMusic(), step.willPlay) << "after " << step.call;
        EXPECT_EQ(b.isMusicPlaying(), step.playing) << "after " << step.call;
        disk.run(0.5);
    }
    std::size_t end = disk.now();
    std::vector<std::int16_t> out = disk.raw();
    // With three steps the end is frame 66150 and the last step began at 44100, so the comparison
    // starts at 44100 + kLag. It covers the first 0.2 s after the last call, where a wrong
    // starting point shows at once.
    std::size_t from = end - frameAt(0.5) + kLag;  // the last step's half second
    for (std::size_t f = from; f < from + frameAt(0.2); ++f) {
        float want = 0;
        if (c.startsAt >= 0) want = sweep.samples[2 * (frameAt(c.startsAt) + f - from)];
        ASSERT_EQ(out[2 * f], toS16(want)) << "frame " << f;
    }
}

// Rewinding paused music also sets it playing, but after a stop neither rewind nor resume brings
// it back: only play does. Playing the same file twice starts it again from the beginning and does
// not let the first run continue.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DiskMusicStates,
    ::testing::Values(
        MusicCase{"play", {{"play", true, true}}, 0.0},
        MusicCase{"pause", {{"play", true, true}, {"pause", true, false}}, -1},
        MusicCase{"resume", {{"play", true, true}, {"pause", true, false}, {"resume", true, true}}, 0.5},
        MusicCase{"rewind while playing", {{"play", true, true}, {"rewind", true, true}}, 0.0},
        MusicCase{"rewind while paused", {{"play", true, true}, {"pause", true, false}, {"rewind", true, true}}, 0.0},
        MusicCase{"stop", {{"play", true, true}, {"stop", false, false}}, -1},
        MusicCase{"rewind after stop", {{"play", true, true}, {"stop", false, false}, {"rewind", false, false}}, -1},
        MusicCase{"resume after stop", {{"play", true, true}, {"stop", false, false}, {"resume", false, false}}, -1},
        MusicCase{"play after stop", {{"play", true, true}, {"stop", false, false}, {"play", true, true}}, 0.0},
        MusicCase{"play after release",
                  {{"play", true, true}, {"stop release", false, false}, {"play", true, true}},
                  0.0},
        MusicCase{"preload then play", {{"preload", false, false}, {"play", true, true}}, 0.0},
        MusicCase{"play twice", {{"play", true, true}, {"play", true, true}}, 0.0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

}  // namespace

namespace {

// A busy stretch of game: more effects than the mixer takes, music, volume
// changes and pauses, some of it on files that are still decoding.
std::string busyRun() {
    // The run depends on nothing but the frame number, so any difference between two files comes
    // from the backend. 90 frames with four starts each make 360 effects.
    DiskRun disk;
    auto& b = *disk.backend;
    const char* files[] = {"beep_1000.wav", "tone_660.mp3", "voice.m4a", "tone_880.m4a", "loud_440.wav", "not_audio.mp3"};
    b.playMusic(fixture("sweep.mp3"), true);
    std::vector<EffectId> ids;
    for (int frame = 0; frame < 90; ++frame) {
        // The file index and the loop flag both follow from frame + k, so it is always the files
        // at index 0 and 3 that loop.
        for (int k = 0; k < 4; ++k) ids.push_back(b.playEffect(fixture(files[(frame + k) % 6]), (frame + k) % 3 == 0));
        // In frame 3 there are 16 ids and number 5 of the list is stopped, one started two frames
        // earlier. Some of the ids hit this way belong to effects that are over or were never
        // given a voice, which the calls must put up with.
        if (frame % 10 == 3) b.stopEffect(ids[ids.size() / 3]);
        if (frame % 10 == 5) b.pauseEffect(ids[ids.size() / 2]);
        if (frame == 40) b.pauseMusic();
        if (frame == 50) b.resumeMusic();
        if (frame == 60) b.setEffectsVolume(0.3f);
        if (frame == 70) b.rewindMusic();
        b.advance(1.0 / 60);
    }
    return testing_support::readAll(disk.file);
}

// Decoding time differs from run to run, and none of that may show in the output. 90 frames of a
// sixtieth are 1.5 s, so 66150 frames and 264600 bytes.
TEST(DiskOutput, TheSameGameWritesTheSameFile) {
    std::string first = busyRun();
    ASSERT_EQ(first.size(), std::size_t(frameAt(1.5)) * 4);
    // The strings are compared inside ASSERT_TRUE on purpose: ASSERT_EQ would print both files, a
    // quarter of a megabyte each, when they differ.
    for (int run = 0; run < 3; ++run) ASSERT_TRUE(busyRun() == first) << "run " << run;
}

}  // namespace
