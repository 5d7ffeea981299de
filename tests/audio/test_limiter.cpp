// The limiter on the mixed bus: transparent below its threshold, never over
// it, and without the distortion that clipping would add.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_support.h"
#include "limiter.h"

using engine::audio::Limiter;
using namespace audio_test;

namespace {

// Interleaved stereo sine, the same on both sides.
std::vector<float> sine(double hz, double amplitude, std::size_t frames) {
    std::vector<float> x(2 * frames);
    for (std::size_t i = 0; i < frames; ++i)
        x[2 * i] = x[2 * i + 1] = float(amplitude * std::sin(2 * M_PI * hz * double(i) / kRate));
    return x;
}

std::vector<float> left(const std::vector<float>& interleaved) {
    std::vector<float> out(interleaved.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = interleaved[2 * i];
    return out;
}

// Runs the limiter over `x` in blocks of `block` frames.
std::vector<float> limit(std::vector<float> x, std::size_t block) {
    Limiter limiter(kRate);
    for (std::size_t f = 0; f < x.size() / 2; f += block)
        limiter.process(x.data() + 2 * f, std::min(block, x.size() / 2 - f));
    return x;
}

TEST(Limiter, BelowTheThresholdTheSignalOnlyComesLate) {
    std::vector<float> in = sine(440, 0.85, 4000);
    std::vector<float> out = limit(in, 256);
    std::size_t lag = Limiter::latency();
    for (std::size_t f = 0; f < lag; ++f) ASSERT_EQ(out[2 * f], 0.0f);
    for (std::size_t f = lag; f < 4000; ++f) {
        ASSERT_EQ(out[2 * f], in[2 * (f - lag)]) << "frame " << f;
        ASSERT_EQ(out[2 * f + 1], in[2 * (f - lag) + 1]) << "frame " << f;
    }
}

struct LoudCase {
    double amplitude;  // of a 440 Hz sine, far above full scale for 32 voices in phase
    std::size_t block; // frames per call, like device buffers of different sizes
};

void PrintTo(const LoudCase& c, std::ostream* os) { *os << "amplitude " << c.amplitude << ", blocks of " << c.block; }

class LimiterOnLoudSignals : public ::testing::TestWithParam<LoudCase> {};

TEST_P(LimiterOnLoudSignals, StaysUnderTheThresholdWithoutClippingTheWave) {
    const LoudCase& c = GetParam();
    const std::size_t frames = kRate / 2;
    std::vector<float> out = left(limit(sine(440, c.amplitude, frames), c.block));
    // Never over the threshold, not even at the first crest.
    EXPECT_LE(peak(out, 0, frames), Limiter::kThreshold * 1.0001f);
    // Once settled the gain holds still, so the wave keeps its shape: a clipped
    // sine of this loudness would carry a third harmonic of about a third of
    // the fundamental.
    std::size_t from = frames / 2, to = frames;
    double fundamental = toneAmplitude(out, from, to, 440);
    EXPECT_NEAR(fundamental, Limiter::kThreshold, 0.02);
    EXPECT_LT(toneAmplitude(out, from, to, 1320) / fundamental, 1e-3);
    EXPECT_LT(toneAmplitude(out, from, to, 2200) / fundamental, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Levels, LimiterOnLoudSignals,
                         ::testing::Values(LoudCase{1.2, 256}, LoudCase{3.0, 1024}, LoudCase{28.8, 256},
                                           LoudCase{28.8, 1}, LoudCase{100.0, 441}));

TEST(Limiter, GainComesBackAfterALoudBurst) {
    const std::size_t burst = kRate / 10, quiet = kRate;  // 0.1 s loud, then 1 s at half scale
    std::vector<float> x = sine(440, 4.0, burst + quiet);
    for (std::size_t f = burst; f < burst + quiet; ++f) x[2 * f] = x[2 * f + 1] = x[2 * f] / 8.0f;
    std::vector<float> out = left(limit(x, 512));
    // Right after the burst it is still held down, by the end it is back to unity.
    std::size_t after = burst + Limiter::latency() + Limiter::kHold;
    EXPECT_LT(toneAmplitude(out, after, after + 2000, 440), 0.3);
    std::size_t end = burst + quiet;
    EXPECT_NEAR(toneAmplitude(out, end - 4410, end, 440), 0.5, 0.01);
}

TEST(Limiter, SilenceStaysDigitalSilenceAfterLimiting) {
    std::vector<float> x = sine(440, 5.0, kRate);
    for (std::size_t f = kRate / 4; f < kRate; ++f) x[2 * f] = x[2 * f + 1] = 0.0f;
    std::vector<float> out = left(limit(x, 256));
    EXPECT_TRUE(allZero(out, kRate / 4 + Limiter::latency(), kRate));
}

}  // namespace
