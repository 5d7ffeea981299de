// The device path without a sound card: the backend pulled buffer by buffer
// the way a device callback pulls it, from the test or from another thread,
// and the SDL2 device on SDL's dummy driver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "disk_run.h"

using engine::EffectId;
using engine::audio::MixerAudioBackend;
using namespace audio_test;

namespace {

constexpr std::size_t kBuffer = 1024;  // frames, as the device is opened

// Waits for a condition another thread makes true; the deadline is only a
// guard against hanging, nothing is measured.
template <typename Done>
bool eventually(Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<float> pullBuffer(MixerAudioBackend& backend) {
    std::vector<float> buffer(2 * kBuffer);
    backend.pull(buffer.data(), kBuffer);
    return buffer;
}

TEST(PulledOutput, ADecodedEffectIsInTheVeryNextBuffer) {
    auto backend = MixerAudioBackend::createPulled(kRate);
    backend->preloadEffect(fixture("beep_1000.wav"));
    backend->waitForEffectDecoding();
    pullBuffer(*backend);  // the device was already running
    backend->playEffect(fixture("beep_1000.wav"), false);
    std::vector<float> first = pullBuffer(*backend);
    for (std::size_t f = 0; f < kLag; ++f) ASSERT_EQ(first[2 * f], 0.0f) << f;
    float loudest = 0;
    for (std::size_t f = kLag; f < kBuffer; ++f) loudest = std::max(loudest, std::fabs(first[2 * f]));
    EXPECT_GT(loudest, 0.45f);
}

TEST(PulledOutput, AnEffectNotYetDecodedStartsOnceItIs) {
    auto backend = MixerAudioBackend::createPulled(kRate);
    EffectId id = backend->playEffect(fixture("voice.m4a"), false);  // returns before decoding
    EXPECT_TRUE(backend->isEffectPlaying(id));
    backend->waitForEffectDecoding();
    backend->advance(1.0 / 60);  // the game's next frame hands it to the mixer
    EXPECT_EQ(backend->effectsInMixer(), 1u);
    double energy = 0;
    for (int i = 0; i < 40; ++i)
        for (float x : pullBuffer(*backend)) energy += double(x) * x;
    EXPECT_GT(energy, 1.0);
}

TEST(PulledOutput, MusicIsNeverWaitedForByTheCallback) {
    auto backend = MixerAudioBackend::createPulled(kRate);
    backend->playMusic(fixture("sweep.mp3"), true);
    // Pulls right away return, with silence if the worker has not caught up.
    pullBuffer(*backend);
    std::atomic<bool> heard{false};
    EXPECT_TRUE(eventually([&] {
        for (float x : pullBuffer(*backend))
            if (x != 0.0f) heard = true;
        return heard.load();
    }));
}

TEST(PulledOutput, GameAndCallbackThreadsWorkTogether) {
    auto backend = MixerAudioBackend::createPulled(kRate);
    std::atomic<bool> running{true};
    std::atomic<float> loudest{0.0f};
    std::atomic<std::uint64_t> buffers{0};
    std::thread device([&] {
        std::vector<float> buffer(2 * 512);
        while (running) {
            backend->pull(buffer.data(), 512);
            float top = 0;
            for (float x : buffer) top = std::max(top, std::fabs(x));
            if (top > loudest) loudest = top;
            ++buffers;
        }
    });

    const char* files[] = {"beep_1000.wav", "tone_440.wav", "tone_660.mp3", "tone_880.m4a", "not_audio.mp3"};
    std::vector<EffectId> ids;
    for (int frame = 0; frame < 400; ++frame) {
        ids.push_back(backend->playEffect(fixture(files[frame % 5]), frame % 3 == 0));
        if (frame % 4 == 1) backend->pauseEffect(ids[ids.size() / 2]);
        if (frame % 4 == 3) backend->resumeEffect(ids[ids.size() / 2]);
        if (frame % 5 == 2) backend->stopEffect(ids[ids.size() - 2]);
        if (frame % 50 == 0) backend->playMusic(fixture("sweep.mp3"), true);
        if (frame % 50 == 20) backend->pauseMusic();
        if (frame % 50 == 30) backend->resumeMusic();
        if (frame % 50 == 40) backend->rewindMusic();
        if (frame % 100 == 70) backend->stopMusic(frame % 200 == 70);
        if (frame % 60 == 0) backend->pauseAllEffects();
        if (frame % 60 == 1) backend->resumeAllEffects();
        backend->setEffectsVolume(frame % 7 == 0 ? 0.0f : 1.0f);
        if (frame % 150 == 149) backend->stopAllEffects();
        backend->advance(1.0 / 60);
    }
    backend->setEffectsVolume(1.0f);
    backend->waitForEffectDecoding();
    backend->advance(1.0 / 60);
    EXPECT_TRUE(eventually([&] { return loudest.load() > 0.3f; }));
    EXPECT_TRUE(eventually([&] { return buffers.load() > 100; }));

    backend->stopAllEffects();
    backend->stopMusic(true);
    running = false;
    device.join();
    // Once the callback has run after the stops, the mixer holds nothing. The
    // game may have posted more than the command queue holds while the callback
    // was starved; the rest goes with the following frames.
    for (int frame = 0; frame < 100 && backend->effectsInMixer() > 0; ++frame) {
        pullBuffer(*backend);
        backend->advance(1.0 / 60);
    }
    EXPECT_EQ(backend->effectsInMixer(), 0u);
    for (EffectId id : ids) ASSERT_FALSE(backend->isEffectPlaying(id)) << id;
    EXPECT_FALSE(backend->willPlayMusic());
}

TEST(SdlDevice, PlaysOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card on the test machines
    auto backend = MixerAudioBackend::create("sdl");
    ::unsetenv("SDL_AUDIODRIVER");
    if (!backend) GTEST_SKIP() << "this SDL2 has no dummy audio driver";
    EXPECT_STREQ(backend->name(), "sdl");
    EXPECT_GT(backend->deviceBufferFrames(), 0u);
    EXPECT_GT(backend->sampleRate(), 0);
    EffectId id = backend->playEffect(fixture("beep_1000.wav"), false);
    EffectId loop = backend->playEffect(fixture("tone_440.wav"), true);
    // The device's own thread plays the one-shot to its end; the loop goes on.
    EXPECT_TRUE(eventually([&] {
        backend->advance(1.0 / 60);
        return !backend->isEffectPlaying(id);
    }));
    EXPECT_TRUE(backend->isEffectPlaying(loop));
    EXPECT_EQ(backend->effectsInMixer(), 1u);
}

}  // namespace
