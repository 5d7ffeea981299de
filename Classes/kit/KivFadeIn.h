// Factory of fades to full opacity (from the opacity the node has when it starts).
#pragma once

#include "engine/fade.h"

class KivFadeIn {
public:
    KivFadeIn() = delete;

    // duration in seconds; autoreleased.
    static engine::Fade* applyFadeIn(float duration);
};
