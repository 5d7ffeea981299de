// Shared pieces of the grid effects' formulas (private to the engine).
#pragma once

#include <cmath>
#include <numbers>

namespace engine::detail {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Phase a wave gains per design point across the picture, radians: one full
// wave about every 630 points, so a 320-point window shows half a wave.
constexpr float kWavePhasePerPoint = 0.01f;
// The same for the rings of a ripple: a ring about every 63 points.
constexpr float kRipplePhasePerPoint = 0.1f;

// Amplitude envelope of the wave effects: 0 at the start and at the end, full
// at the middle, so a waving node starts and ends undeformed.
inline float swell(float t) { return std::sin(kPi * t); }

// Phase of a wave that runs `waves` full cycles over the effect.
inline float wavePhase(float t, float waves) { return kTwoPi * waves * t; }

}  // namespace engine::detail
