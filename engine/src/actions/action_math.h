// Interpolation helpers shared by the action sources (private to the engine).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/geometry.h"

namespace engine::detail {

// a at t = 0 and exactly b at t = 1 (a + (b - a) * t can miss b by rounding),
// so an action ends precisely on its target.
inline float lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Rounds to the nearest byte value and clamps, so overshooting easings
// (back, elastic) cannot wrap an opacity or colour component around.
inline std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace engine::detail
