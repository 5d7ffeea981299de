// A look-ahead peak limiter for the mixed stereo bus.
//
// The mix is summed in float, so any number of voices keeps its shape (that
// is the headroom); this limiter then brings the sum under kThreshold without
// clipping: the gain needed by each frame is held for kHold frames, released
// slowly, and smoothed over kLookahead frames while the signal is delayed by
// latency() frames, so the gain is fully down before a peak arrives and never
// jumps. Below the threshold the signal passes unchanged (gain exactly 1).
// Runs on the mixing thread; no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::audio {

class Limiter {
public:
    static constexpr float kThreshold = 0.891f;      // -1 dBFS
    static constexpr std::size_t kLookahead = 64;    // frames, 1.5 ms at 44.1 kHz
    static constexpr std::size_t kHold = 512;        // frames, covers a cycle down to about 86 Hz

    explicit Limiter(int sampleRate, float releaseSeconds = 0.12f);

    // In place, interleaved stereo; the output lags the input by latency() frames.
    void process(float* samples, std::size_t frames);
    static constexpr std::size_t latency() { return kLookahead - 1; }
    float gain() const { return gain_; }  // gain applied to the last frame

private:
    float release_;  // share of the distance to 1 recovered per frame
    std::uint64_t frame_ = 0;

    // Sliding minimum of the needed gain over kHold frames (a monotonic queue).
    std::array<float, kHold> minValue_{};
    std::array<std::uint64_t, kHold> minFrame_{};
    std::size_t minFront_ = 0;
    std::size_t minCount_ = 0;

    float envelope_ = 1.0f;

    // Moving average of the envelope over kLookahead frames.
    std::array<float, kLookahead> box_{};
    double boxSum_ = static_cast<double>(kLookahead);
    std::size_t boxBelowOne_ = 0;  // entries under 1: when none, the gain is exactly 1

    std::array<float, kLookahead * 2> delay_{};
    float gain_ = 1.0f;
};

}  // namespace engine::audio
