// Factory of fades to transparent.
#pragma once

#include "engine/fade.h"

class KivFadeOut {
public:
    KivFadeOut() = delete;

    // duration in seconds; autoreleased.
    static engine::Fade* applyFadeOut(float duration);
};
