/*
 * Clamps opacity before narrowing it to a byte: -1 gives 0, not 255.
 */
#include "kit/KivFadeTo.h"

#include <algorithm>
#include <cstdint>

engine::Fade* KivFadeTo::applyFade(float duration, int opacity) {
    return engine::Fade::createTo(duration, static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
}
