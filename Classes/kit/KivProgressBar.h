// KivProgressBar: builds a ready-made horizontal progress bar from one picture.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "kit/KivProgressTimerMulti.h"

class KivProgressBar {
public:
    // A bar timer with one state (from, to, file, opaque), turned 90 degrees,
    // changing along x only, midpoint (1, 1), at the given position and
    // percentage. The caller owns the timer (it is not autoreleased) and
    // releases it when done.
    static KivProgressTimerMulti* addProgressBar(const std::string& imageFile, float from, float to, float percent,
                                                 engine::Vec2 position);
};
