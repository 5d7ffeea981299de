// Conversions of the kit's opacity and colour arguments to engine bytes.
// Out-of-range values are clamped (300 is full, -5 is none) instead of
// wrapping round; fractions are truncated (127.9 gives 127).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kiv_byte {

inline std::uint8_t from(float value) {
    if (!(value > 0)) return 0;  // also NaN
    return static_cast<std::uint8_t>(std::min(255.0f, std::floor(value)));
}

inline std::uint8_t from(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace kiv_byte
