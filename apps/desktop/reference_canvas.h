// The 768 x 1024 reference canvas that scripts (and the game's layout) use:
// origin bottom-left, y up, stretched over the whole frame on both axes.
#pragma once

#include "engine/geometry.h"

struct ReferenceCanvas {
    static constexpr double kWidth = 768;
    static constexpr double kHeight = 1024;

    // A reference point to a view point: device pixels of the frame, y down.
    static engine::Vec2 toView(double x, double y, engine::Size frame) {
        return {static_cast<float>(x * frame.width / kWidth),
                static_cast<float>((kHeight - y) * frame.height / kHeight)};
    }
    // A view point back to the reference canvas.
    static engine::Vec2 fromView(engine::Vec2 view, engine::Size frame) {
        if (frame.width <= 0 || frame.height <= 0) return {};
        return {static_cast<float>(view.x * kWidth / frame.width),
                static_cast<float>(kHeight - view.y * kHeight / frame.height)};
    }
};
