// Factory of fades to a given opacity.
#pragma once

#include "engine/fade.h"

class KivFadeTo {
public:
    KivFadeTo() = delete;

    // duration in seconds; opacity 0-255 (values outside are clamped, so 300 is
    // fully opaque rather than wrapping round to nearly transparent). Autoreleased.
    static engine::Fade* applyFade(float duration, int opacity);
};
