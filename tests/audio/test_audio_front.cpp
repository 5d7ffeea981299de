// The audio front: names resolved through the asset search paths, the trace
// events, missing and broken files, and the choice of backend.
#include <gtest/gtest.h>

#include <functional>

#include "disk_run.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"
#include "null_audio_backend.h"

using engine::Audio;
using engine::EffectId;
using engine::NullAudioBackend;
using namespace audio_test;

namespace {

// Assets come from the fixture folder; trace and log lines are collected.
class AudioFront : public ::testing::Test {
protected:
    // Search paths, trace sink, log sinks and stderr logging belong to the whole process, so
    // whatever is changed here has to be undone in TearDown or it leaks into other tests.
    void SetUp() override {
        savedPaths_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({AUDIO_FIXTURES});
        // Kind and details are joined by a space even when the details are empty, which is why one
        // expected line further down ends in a space.
        engine::setTraceSink([this](std::string_view kind, std::string_view details) {
            trace.push_back(std::string(kind) + " " + std::string(details));
        });
        // The returned number is the only handle for removing this sink again.
        sink_ = engine::addLogSink([this](engine::LogLevel, std::string_view text) { logs.emplace_back(text); });
        engine::setStderrLogging(false);
    }
    // Both sinks capture this fixture, so they have to be gone before it is destroyed.
    void TearDown() override {
        engine::setStderrLogging(true);
        engine::removeLogSink(sink_);
        engine::setTraceSink({});
        engine::FileUtils::shared().setSearchPaths(savedPaths_);
    }
    // Matches whole lines only; a line that merely contains the text does not count.
    bool logged(const std::string& line) const { return std::find(logs.begin(), logs.end(), line) != logs.end(); }

    std::vector<std::string> trace;
    std::vector<std::string> logs;

private:
    std::vector<std::string> savedPaths_;
    int sink_ = 0;
};

// One scenario: the calls to make on a fresh Audio and the complete trace they must leave, in
// order.
struct TraceCase {
    const char* name;
    std::function<void(Audio&)> act;
    std::vector<std::string> lines;
};

void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface, because AudioFront already brings the Test base
// that TestWithParam would add a second time.
class AudioFrontTrace : public AudioFront, public ::testing::WithParamInterface<TraceCase> {};

// No backend is set, so the calls end in Audio's built-in null one. Each case builds its own
// Audio, which is why effect ids start at 1 in every row.
TEST_P(AudioFrontTrace, WritesTheEventsWithTheNameAsGiven) {
    Audio audio;
    GetParam().act(audio);
    // Compares the full list, so an extra, missing or reordered event fails as well. Log messages
    // arrive in the trace too, with the kind "log", ahead of the event of the call that caused
    // them.
    EXPECT_EQ(trace, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Events, AudioFrontTrace,
    ::testing::Values(
        TraceCase{"effect", [](Audio& a) { a.playEffect("beep_1000.wav"); }, {"sound beep_1000.wav id=1 loop=0"}},
        TraceCase{"looping effects",
                  [](Audio& a) {
                      a.playEffect("tone_440.wav", true);
                      a.playEffect("beep_1000.wav", true);
                  },
                  {"sound tone_440.wav id=1 loop=1", "sound beep_1000.wav id=2 loop=1"}},
        TraceCase{"missing effect",
                  [](Audio& a) { a.playEffect("Gone.m4a"); },
                  {"log audio: file not found: Gone.m4a", "sound Gone.m4a id=1 loop=0"}},
        TraceCase{"stop", [](Audio& a) { a.stopEffect(a.playEffect("beep_1000.wav")); },
                  {"sound beep_1000.wav id=1 loop=0", "sound-stop id=1"}},
        TraceCase{"stop all", [](Audio& a) { a.stopAllEffects(); }, {"sound-stop-all "}},
        TraceCase{"music", [](Audio& a) { a.playMusic("sweep.mp3", true); }, {"music sweep.mp3 loop=1"}},
        TraceCase{"music once", [](Audio& a) { a.playMusic("sweep.mp3"); }, {"music sweep.mp3 loop=0"}},
        TraceCase{"missing music",
                  [](Audio& a) { a.playMusic("BG Low.mp3", true); },
                  {"log audio: file not found: BG Low.mp3", "music BG Low.mp3 loop=1"}},
        TraceCase{"sound off and on",
                  [](Audio& a) {
                      // Each volume call writes one line with both volumes, starting from 1 and 1,
                      // so four calls give four lines and the untouched value is repeated.
                      a.setEffectsVolume(0.0f);
                      a.setMusicVolume(0.0f);
                      a.setEffectsVolume(1.0f);
                      a.setMusicVolume(0.4f);
                  },
                  {"volume effects=0 music=1", "volume effects=0 music=0", "volume effects=1 music=0",
                   "volume effects=1 music=0.4"}},
        TraceCase{"volume kept in range", [](Audio& a) { a.setEffectsVolume(3.0f); }, {"volume effects=1 music=1"}},
        TraceCase{"untraced calls",
                  [](Audio& a) {
                      // These calls must add nothing to the trace; the expected list is empty.
                      a.pauseMusic();
                      a.resumeMusic();
                      a.pauseAllEffects();
                      a.resumeAllEffects();
                      a.preloadEffect("beep_1000.wav");
                      a.advance(1.0 / 60);
                  },
                  {}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(AudioFront, HandsTheBackendFullPathsAndUnknownNamesAsGiven) {
    Audio audio;
    // The cast is unchecked and relies on a new Audio starting with its null backend; the name is
    // compared right after it.
    auto& null = static_cast<NullAudioBackend&>(audio.backend());
    EXPECT_STREQ(null.name(), "null");
    EffectId found = audio.playEffect("beep_1000.wav", true);
    EffectId missing = audio.playEffect("Gone.m4a");
    audio.playMusic("sweep.mp3", true);
    audio.preloadEffect("tone_440.wav");
    audio.preloadMusic("tone_660.mp3");
    EXPECT_EQ(null.effectPath(found), fixture("beep_1000.wav"));
    // A name that is not found still reaches the backend, unchanged, and still gets an id of its
    // own.
    EXPECT_EQ(null.effectPath(missing), "Gone.m4a");
    EXPECT_NE(found, missing);
    EXPECT_TRUE(audio.isEffectLooping(found));
    EXPECT_TRUE(audio.isEffectPlaying(missing));  // the null backend cannot know better
    EXPECT_EQ(null.musicPath(), fixture("sweep.mp3"));
    EXPECT_TRUE(null.isMusicLooping());
    EXPECT_EQ(null.preloadedEffects(), std::set<std::string>{fixture("tone_440.wav")});
    EXPECT_EQ(null.preloadedMusic(), std::set<std::string>{fixture("tone_660.mp3")});
    // Unloading takes the short name, so it must resolve to the same full path as the preload did,
    // or the entry would stay in the set.
    audio.unloadEffect("tone_440.wav");
    EXPECT_TRUE(null.preloadedEffects().empty());
    audio.advance(0.25);
    audio.advance(0.5);
    EXPECT_DOUBLE_EQ(null.elapsedSeconds(), 0.75);
}

// Each play of a missing file logs again, unlike a file that exists but cannot be decoded, which
// is logged once however often it is played as an effect.
TEST_F(AudioFront, MissingFileIsLoggedEachTimeByName) {
    Audio audio;
    EffectId a = audio.playEffect("Gone.m4a");
    EffectId b = audio.playEffect("Gone.m4a");
    audio.playMusic("No Music.mp3", true);
    // Zero is never handed out as an id, not even for a missing file.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "audio: file not found: Gone.m4a"), 2);
    EXPECT_TRUE(logged("audio: file not found: No Music.mp3"));
}

TEST_F(AudioFront, SwitchesBackendsAndFallsBackToItsOwnNullOne) {
    Audio audio;
    auto& null = static_cast<NullAudioBackend&>(audio.backend());
    audio.playMusic("sweep.mp3", true);
    DiskRun disk;
    // Audio gets a plain pointer while the DiskRun keeps ownership, so the backend must outlive
    // its use by Audio.
    audio.setBackend(disk.backend.get());
    EXPECT_STREQ(audio.backend().name(), "disk");
    // Music started on the null backend does not move over; each backend has its own state.
    EXPECT_FALSE(audio.willPlayMusic());
    EffectId id = audio.playEffect("beep_1000.wav");
    EXPECT_EQ(id, 1u);
    audio.advance(0.1);
    // A tenth of a second at 44100 frames per second is exactly 4410 frames.
    EXPECT_EQ(disk.backend->framesWritten(), std::uint64_t(frameAt(0.1)));
    // Also needed for lifetime: disk is declared after audio and so destroyed first, and this
    // drops the pointer before that happens.
    audio.setBackend(nullptr);
    EXPECT_EQ(&audio.backend(), &null);
    EXPECT_TRUE(audio.willPlayMusic());  // its state was kept
}

// Missing and broken files through the real backend: an id, a log line with
// the name, silence, and the game goes on.
struct BadFileCase {
    const char* name;
    const char* logLine;  // the start of the line expected
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class AudioFrontBadFile : public AudioFront, public ::testing::WithParamInterface<BadFileCase> {};

// Plays the bad file as a one-shot, as a loop and as music, next to one good effect that has to
// come through unharmed. The DiskRun is declared before the Audio, so the backend is still alive
// when the Audio goes away.
TEST_P(AudioFrontBadFile, GivesAnIdLogsTheNameAndStaysSilent) {
    const BadFileCase& c = GetParam();
    DiskRun disk;
    Audio audio;
    audio.setBackend(disk.backend.get());
    EffectId once = audio.playEffect(c.name);
    EffectId looping = audio.playEffect(c.name, true);
    EffectId good = audio.playEffect("beep_1000.wav");
    audio.playMusic(c.name, true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(once, looping);
    // Ids are handed out one after another, and a file that cannot play uses one up like any
    // other.
    EXPECT_EQ(good, looping + 1);
    // Thirty frames are half a second, or 22050 audio frames, enough for the 0.2 second beep to
    // end and for silence to follow.
    for (int i = 0; i < 30; ++i) audio.advance(1.0 / 60);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    EXPECT_FALSE(audio.willPlayMusic());
    // Stopping and pausing what never played is harmless.
    audio.stopEffect(once);
    // The id is valid but its effect has already ended, so pause and resume must accept ids that
    // no longer play.
    audio.pauseEffect(looping);
    audio.resumeEffect(looping);
    auto mentions = std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // tests for a prefix.
        return line.rfind(c.logLine, 0) == 0 && line.find(c.name) != std::string::npos;
    });
    // Only a lower bound, because the number of lines depends on the kind of failure: a missing
    // file is logged on each of the three plays.
    EXPECT_GE(mentions, 1) << c.logLine;
    // Only the good effect is heard, and only while it lasts.
    Stereo s = disk.sound();
    // The output trails the mix by kLag frames, so the window starts there and the silence check
    // starts kLag frames after 0.2 seconds. Sound leaking from the bad file would break one of the
    // two.
    EXPECT_NEAR(toneAmplitude(s.left, kLag, frameAt(0.2), 1000), 0.5, 0.01);
    EXPECT_TRUE(allZero(s.left, frameAt(0.2) + kLag, s.frames()));
}

// Only the missing file fails at the name lookup; the other three are found and fail in the
// decoder, hence the different start of the line.
INSTANTIATE_TEST_SUITE_P(Files, AudioFrontBadFile,
                         ::testing::Values(BadFileCase{"Gone.m4a", "audio: file not found: "},
                                           BadFileCase{"not_audio.mp3", "audio: cannot decode "},
                                           BadFileCase{"empty.wav", "audio: cannot decode "},
                                           BadFileCase{"truncated.m4a", "audio: cannot decode "}));

TEST_F(AudioFront, ABrokenEffectIsLoggedOnceHoweverOftenItIsPlayed) {
    DiskRun disk;
    Audio audio;
    audio.setBackend(disk.backend.get());
    for (int i = 0; i < 5; ++i) {
        audio.playEffect("not_audio.mp3");
        // Stepping a frame between plays lets each one run its course before the next, so the
        // later plays meet a file already known to be broken.
        audio.advance(1.0 / 60);
    }
    auto lines = std::count_if(logs.begin(), logs.end(),
                               [](const std::string& l) { return l.rfind("audio: cannot decode", 0) == 0; });
    EXPECT_EQ(lines, 1);
}

}  // namespace
