// Audio benchmarks.
//
// BM_MixOneSecond/N: CPU time to mix one second of 44.1 kHz stereo with N
//   looping effects (summed, volume applied, limited), in device-sized
//   buffers; the time per iteration is the cost per second of sound.
// BM_EffectStartLatency: from playEffect of a preloaded effect to the first
//   device buffer holding it, pulled the way the device callback pulls;
//   "buffers" is how many buffers that takes (1 = the very next one),
//   "frames_in" where in that buffer the sound begins (the limiter's look-ahead).
// BM_EffectStartLatencyUncached: the same for an effect never played before,
//   with buffers pulled at the device's real pace while the worker decodes it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "mixer.h"
#include "mixer_audio_backend.h"

using engine::audio::Mixer;
using engine::audio::MixerAudioBackend;
using engine::audio::MixerCommand;
using engine::audio::PcmBuffer;

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBuffer = 1024;  // frames, as the SDL device is opened

// A sine; with phase pi/2 it sounds from its first sample.
PcmBuffer tone(double hz, double seconds, float amplitude, double phase = 0.0) {
    PcmBuffer pcm;
    auto frames = static_cast<std::size_t>(seconds * kRate);
    pcm.samples.resize(2 * frames);
    for (std::size_t i = 0; i < frames; ++i)
        pcm.samples[2 * i] = pcm.samples[2 * i + 1] =
            amplitude * static_cast<float>(std::sin(2 * M_PI * hz * double(i) / kRate + phase));
    return pcm;
}

void BM_MixOneSecond(benchmark::State& state) {
    const auto voices = static_cast<std::size_t>(state.range(0));
    std::vector<PcmBuffer> sounds;
    for (std::size_t v = 0; v < voices; ++v) sounds.push_back(tone(200.0 + 37.0 * double(v), 1.0 + 0.1 * double(v), 0.3f));
    Mixer mixer(kRate, nullptr);
    for (std::size_t v = 0; v < voices; ++v) {
        MixerCommand play{MixerCommand::PlayEffect};
        play.id = static_cast<engine::EffectId>(v + 1);
        play.pcm = &sounds[v];
        play.loop = true;
        mixer.post(play);
    }
    std::vector<float> buffer(2 * kBuffer);
    for (auto _ : state) {
        for (std::size_t done = 0; done < std::size_t(kRate); done += kBuffer) {
            mixer.mix(buffer.data(), std::min(kBuffer, std::size_t(kRate) - done));
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["voices"] = double(mixer.voiceCount());
    state.counters["realtime_x"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

// A 16-bit mono WAV of a tone, written for the latency runs.
std::string writeWav(const std::string& path, double seconds) {
    PcmBuffer pcm = tone(1000, seconds, 0.5f, M_PI / 2);
    auto frames = static_cast<std::uint32_t>(pcm.frames());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + frames * 2);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(std::lrintf(pcm.samples[2 * i] * 32767)));
    std::fclose(f);
    return path;
}

struct Pulled {
    std::unique_ptr<MixerAudioBackend> backend = MixerAudioBackend::createPulled(kRate);
    std::vector<float> buffer = std::vector<float>(2 * kBuffer);
    // Index of the first sounding frame in the next buffer, or -1.
    long pull() {
        backend->pull(buffer.data(), kBuffer);
        for (std::size_t f = 0; f < kBuffer; ++f)
            if (buffer[2 * f] != 0.0f) return long(f);
        return -1;
    }
};

std::string benchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

void BM_EffectStartLatency(benchmark::State& state) {
    std::string file = writeWav(benchFile("grubbins-bench-beep.wav"), 0.2);
    Pulled device;
    device.backend->preloadEffect(file);
    device.backend->waitForEffectDecoding();
    double buffers = 0, framesIn = 0;
    for (auto _ : state) {
        engine::EffectId id = device.backend->playEffect(file, false);
        int n = 1;
        long at;
        while ((at = device.pull()) < 0) ++n;
        buffers += n;
        framesIn += double(at);
        device.backend->stopEffect(id);
        device.pull();
        device.pull();
    }
    state.counters["buffers"] = buffers / double(state.iterations());
    state.counters["frames_in"] = framesIn / double(state.iterations());
    std::filesystem::remove(file);
}
BENCHMARK(BM_EffectStartLatency);

void BM_EffectStartLatencyUncached(benchmark::State& state) {
    std::string file = writeWav(benchFile("grubbins-bench-voice.wav"), 2.0);  // a spoken line's length
    Pulled device;
    const auto period = std::chrono::microseconds(1000000LL * kBuffer / kRate);
    double buffers = 0;
    for (auto _ : state) {
        device.backend->unloadEffect(file);
        engine::EffectId id = device.backend->playEffect(file, false);
        auto next = std::chrono::steady_clock::now();
        int n = 1;
        for (;;) {
            next += period;  // the device asks for a buffer every period
            std::this_thread::sleep_until(next);
            device.backend->advance(0.0);  // the game's frame hands decoded effects over
            if (device.pull() >= 0) break;
            ++n;
        }
        buffers += n;
        device.backend->stopEffect(id);
        device.pull();
        device.pull();
    }
    state.counters["buffers"] = buffers / double(state.iterations());
    std::filesystem::remove(file);
}
BENCHMARK(BM_EffectStartLatencyUncached)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
