// The mixer on its own: voices summed exactly, looping, pausing, stopping,
// volume ramps, and the events that tell the game a voice let go of its data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio_test_support.h"
#include "limiter.h"
#include "mixer.h"

using engine::EffectId;
using engine::audio::Limiter;
using engine::audio::Mixer;
using engine::audio::MixerCommand;
using engine::audio::MixerEvent;
using engine::audio::PcmBuffer;
using namespace audio_test;

namespace {

// The limiter holds the mix back by this many frames, so the sum for frame f is found at f + kLag
// in the output.
constexpr std::size_t kLag = Limiter::latency();

// A ramp 1, 2, 3 ... scaled small, different on each side, so every frame is
// recognisable.
PcmBuffer ramp(std::size_t frames, float scale) {
    PcmBuffer pcm;
    pcm.samples.resize(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Counting starts at 1 so that even the first frame differs from silence. The scales in
        // the tests keep the sums well below the limiter's threshold, or the exact comparisons
        // would not hold.
        pcm.samples[2 * i] = scale * float(i + 1);
        pcm.samples[2 * i + 1] = -scale * float(i + 1);
    }
    return pcm;
}

// Plays both the game and the sound device on one thread: play and send only post commands, and
// nothing is heard or changed until render flushes and mixes.
struct Harness {
    Mixer mixer{kRate, nullptr};
    std::vector<float> out;  // interleaved, everything rendered so far

    void play(EffectId id, const PcmBuffer& pcm, bool loop, bool paused = false) {
        MixerCommand c{MixerCommand::PlayEffect};
        c.id = id;
        // The command carries a pointer and no copy, so the buffer must stay alive and unmoved
        // until the voice has ended.
        c.pcm = &pcm;
        c.loop = loop;
        c.paused = paused;
        mixer.post(c);
    }
    void send(MixerCommand::Kind kind, EffectId id = 0, float volume = 0) {
        MixerCommand c{kind};
        c.id = id;
        c.volume = volume;
        mixer.post(c);
    }
    // Works in blocks as a device would, flushing before each so that waiting commands get their
    // turn. 1000 frames become three blocks of 300 and one of 100, and only the frames mixed in a
    // block are appended.
    void render(std::size_t frames, std::size_t block = 300) {
        std::vector<float> buffer(2 * block);
        for (std::size_t done = 0; done < frames;) {
            std::size_t n = std::min(block, frames - done);
            mixer.flush();
            mixer.mix(buffer.data(), n);
            out.insert(out.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(2 * n));
            done += n;
        }
    }
    // Empties the event queue, so a second call returns only what ended since the first. Events of
    // other kinds are dropped.
    std::vector<EffectId> ended() {
        std::vector<EffectId> ids;
        MixerEvent e;
        while (mixer.poll(e))
            if (e.kind == MixerEvent::EffectEnded) ids.push_back(e.id);
        return ids;
    }
    float left(std::size_t frame) const { return out[2 * frame]; }
    float right(std::size_t frame) const { return out[2 * frame + 1]; }
};

TEST(Mixer, VoicesAddUpExactly) {
    Harness h;
    PcmBuffer a = ramp(1000, 1e-4f), b = ramp(700, 3e-4f);
    h.play(1, a, false);
    h.play(2, b, false);
    h.render(1200);
    for (std::size_t f = 0; f < 1000; ++f) {
        float want = a.samples[2 * f] + (f < 700 ? b.samples[2 * f] : 0.0f);
        ASSERT_FLOAT_EQ(h.left(f + kLag), want) << "frame " << f;
        ASSERT_FLOAT_EQ(h.right(f + kLag), -want) << "frame " << f;
    }
    EXPECT_EQ(h.left(1000 + kLag), 0.0f);
    // The second voice is 700 frames long and ends in the third block, the first ends in the
    // fourth, so the ids come in order of ending and not of starting.
    EXPECT_EQ(h.ended(), (std::vector<EffectId>{2, 1}));
    EXPECT_EQ(h.mixer.voiceCount(), 0u);
}

TEST(Mixer, LoopingVoiceWrapsWithoutAGapUntilStopped) {
    Harness h;
    PcmBuffer a = ramp(100, 1e-3f);
    h.play(7, a, true);
    h.render(1000);
    // Output frame 250 must be sample frame 50 of the third pass, with nothing inserted at the
    // wrap.
    for (std::size_t f = 0; f + kLag < 1000; ++f) ASSERT_FLOAT_EQ(h.left(f + kLag), a.samples[2 * (f % 100)]);
    EXPECT_TRUE(h.ended().empty());
    h.send(MixerCommand::StopEffect, 7);
    h.render(500);
    EXPECT_EQ(h.ended(), std::vector<EffectId>{7});
    // The positions are doubled because out is interleaved. The voice must be silent from the
    // first frame after the stop, without a fade.
    EXPECT_TRUE(allZero(h.out, 2 * (1000 + kLag), h.out.size()));
}

TEST(Mixer, PausedVoiceHoldsItsPlaceAndResumesThere) {
    Harness h;
    PcmBuffer a = ramp(2000, 1e-4f);
    h.play(3, a, false);
    h.render(600);
    h.send(MixerCommand::PauseEffect, 3);
    h.render(900);
    h.send(MixerCommand::ResumeEffect, 3);
    h.render(2000);
    // Frames 0..599 of the sound, then 900 frames of nothing, then 600.. onwards.
    EXPECT_FLOAT_EQ(h.left(599 + kLag), a.samples[2 * 599]);
    // After 600 frames played and 900 paused, the remaining 1400 frames fill 1500 to 2899. The
    // checks on either side of the gap show that no frame is lost or repeated.
    EXPECT_TRUE(allZero(h.out, 2 * (600 + kLag), 2 * (1500 + kLag)));
    EXPECT_FLOAT_EQ(h.left(1500 + kLag), a.samples[2 * 600]);
    EXPECT_FLOAT_EQ(h.left(2899 + kLag), a.samples[2 * 1999]);
    EXPECT_EQ(h.ended(), std::vector<EffectId>{3});
}

TEST(Mixer, VoiceStartedPausedIsSilentUntilResumed) {
    Harness h;
    PcmBuffer a = ramp(500, 1e-3f);
    h.play(4, a, false, true);
    h.render(800);
    EXPECT_TRUE(allZero(h.out, 0, h.out.size()));
    h.send(MixerCommand::ResumeEffect, 4);
    h.render(200);
    // The time spent waiting does not count as played, so the first sample comes with the resume.
    EXPECT_FLOAT_EQ(h.left(800 + kLag), a.samples[0]);
}

class MixerEffectsVolume : public ::testing::TestWithParam<float> {};

TEST_P(MixerEffectsVolume, ScalesEveryVoiceOnceTheRampIsDone) {
    float volume = GetParam();
    Harness h;
    PcmBuffer a = ramp(20000, 2e-5f);
    h.play(1, a, false);
    h.render(1000);
    h.send(MixerCommand::EffectsVolume, 0, volume);
    // The comparison begins 221 frames after the change, at frame 1221, and is exact. The ramp
    // therefore has to land on the target itself and not just come close to it.
    h.render(4000);
    // 5 ms of ramp, then exact.
    for (std::size_t f = 1000 + kRate / 200 + 1; f < 5000 - kLag; ++f)
        ASSERT_EQ(h.left(f + kLag), a.samples[2 * f] * volume) << "frame " << f;
}

INSTANTIATE_TEST_SUITE_P(Volumes, MixerEffectsVolume, ::testing::Values(0.0f, 0.25f, 0.4f, 1.0f));

TEST(Mixer, NoVoiceBeyondTheLimitAndNoneForEmptySound) {
    Harness h;
    PcmBuffer a = ramp(10, 1e-6f), empty;
    for (EffectId id = 1; id <= Mixer::kMaxVoices + 3; ++id) h.play(id, a, true);
    h.play(1000, empty, false);
    h.render(64);
    EXPECT_EQ(h.mixer.voiceCount(), Mixer::kMaxVoices);
    std::vector<EffectId> ended = h.ended();
    // Refused voices and the empty sound are reported as ended, in the order they were posted, so
    // whoever started them can let go of their data.
    EXPECT_EQ(ended, (std::vector<EffectId>{Mixer::kMaxVoices + 1, Mixer::kMaxVoices + 2, Mixer::kMaxVoices + 3,
                                             1000}));
}

TEST(Mixer, CommandsBeyondTheQueueWaitAndKeepTheirOrder) {
    Harness h;
    PcmBuffer a = ramp(40000, 1e-5f);
    h.play(1, a, false);
    // Far more than the queue holds; the last volume must win.
    for (int i = 0; i < 5000; ++i) h.send(MixerCommand::EffectsVolume, 0, float(i % 7) / 10.0f);
    // The loop ends on 4999 % 7 = 1, a volume of 0.1, so the final check would see 0.1 if this
    // command were lost or overtaken.
    h.send(MixerCommand::EffectsVolume, 0, 0.5f);
    // A false result means that commands are still waiting outside the queue. They move in block
    // by block during the render, after which flush reports true.
    EXPECT_FALSE(h.mixer.flush());
    h.render(20000, 256);
    EXPECT_TRUE(h.mixer.flush());
    std::size_t f = 19000;
    EXPECT_EQ(h.left(f + kLag), a.samples[2 * f] * 0.5f);
}

}  // namespace
