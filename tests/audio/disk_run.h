// A disk-output backend in a scratch folder, stepped like the game's frame
// loop, with the sound it wrote and decoded references to compare it with.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio_decoder.h"
#include "audio_test_support.h"
#include "limiter.h"
#include "mixer_audio_backend.h"
#include "scratch_dir.h"

namespace audio_test {

constexpr std::size_t kLag = engine::audio::Limiter::latency();  // frames the output trails the mix
constexpr std::size_t kRampDone = kRate / 200 + 1;               // frames a volume change takes

struct DiskRun {
    testing_support::ScratchDir dir;
    std::string file = dir.file("sound.raw");
    std::unique_ptr<engine::audio::MixerAudioBackend> backend = engine::audio::MixerAudioBackend::createDisk(file);

    // Frames of the game at 60 per second, as the director steps.
    void run(double seconds) {
        for (long i = std::lround(seconds * 60); i > 0; --i) backend->advance(1.0 / 60.0);
    }
    std::size_t now() const { return std::size_t(backend->framesWritten()); }
    Stereo sound() const { return readDisk(file); }
    std::vector<std::int16_t> raw() const { return readDiskRaw(file); }
};

// A fixture decoded the way the backend decodes it; left channel only where
// the sides are equal, interleaved otherwise.
inline engine::audio::PcmBuffer decoded(const std::string& name) {
    engine::audio::AudioDecoder decoder(kRate);
    engine::audio::PcmBuffer pcm;
    EXPECT_TRUE(decoder.decodeAll(fixture(name), pcm)) << name << ": " << decoder.error();
    return pcm;
}

inline std::int16_t toS16(float x) {
    x = x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : x);
    return static_cast<std::int16_t>(std::lrintf(x * 32767.0f));
}

}  // namespace audio_test
