// Helpers of the audio tests: fixture paths, reading the disk output, and
// measuring a signal (level, the amplitude of one frequency).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace audio_test {

constexpr int kRate = 44100;

inline std::string fixture(const std::string& name) { return std::string(AUDIO_FIXTURES) + "/" + name; }

// One channel of a stereo signal as floats in -1..1.
struct Stereo {
    std::vector<float> left, right;
    std::size_t frames() const { return left.size(); }
};

inline Stereo readDisk(const std::string& path) {
    std::string bytes = testing_support::readAll(path);
    Stereo s;
    std::size_t frames = bytes.size() / 4;
    s.left.resize(frames);
    s.right.resize(frames);
    auto sample = [&](std::size_t i) {
        auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
        auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    };
    for (std::size_t f = 0; f < frames; ++f) {
        s.left[f] = sample(2 * f) / 32767.0f;
        s.right[f] = sample(2 * f + 1) / 32767.0f;
    }
    return s;
}

// The raw 16-bit values, interleaved.
inline std::vector<std::int16_t> readDiskRaw(const std::string& path) {
    std::string bytes = testing_support::readAll(path);
    std::vector<std::int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
        auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    return out;
}

inline double rms(const std::vector<float>& x, std::size_t begin, std::size_t end) {
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double(x[i]) * x[i];
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

inline float peak(const std::vector<float>& x, std::size_t begin, std::size_t end) {
    float p = 0;
    for (std::size_t i = begin; i < end; ++i) p = std::max(p, std::fabs(x[i]));
    return p;
}

// Amplitude of the sinusoid at `hz` in x[begin, end) (Goertzel); a sine of
// amplitude A that fills the window reads close to A.
inline double toneAmplitude(const std::vector<float>& x, std::size_t begin, std::size_t end, double hz,
                            int rate = kRate) {
    double w = 2.0 * M_PI * hz / rate;
    double coeff = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = begin; i < end; ++i) {
        double s0 = x[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / double(end - begin);
}

inline bool allZero(const std::vector<float>& x, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        if (x[i] != 0.0f) return false;
    return true;
}

inline std::size_t frameAt(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

}  // namespace audio_test
