// Where the game's frame sits in the window: scaled by one factor on both axes
// so that it fits the drawable, centred, with plain bars on the spare sides.
//
// The frame keeps the size the game was started with (--frame), as a phone's
// screen would, so pictures never stretch whatever the window's shape. The
// drawable is the window's surface in device pixels; the window's points (the
// mouse's coordinates) may be fewer on high-density screens. Every coordinate
// here has its origin at the top-left, y down. Pure arithmetic.
#pragma once

#include "engine/geometry.h"

class WindowFit {
public:
    // The frame's rectangle in the drawable (whole pixels; empty when either
    // size is not positive).
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };

    WindowFit() = default;
    // frame and drawable in device pixels; window in points (0 or less: the
    // same as the drawable).
    WindowFit(engine::Size frame, engine::Size drawable, engine::Size window = {});

    const Rect& view() const { return view_; }
    engine::Size frame() const { return frame_; }
    engine::Size drawable() const { return drawable_; }

    // True when the window point falls on the frame, not on a bar.
    bool onFrame(engine::Vec2 windowPoint) const;
    // The frame pixel under a window point, clamped to the frame's edge (a drag
    // that leaves the frame slides along its border).
    engine::Vec2 toFrame(engine::Vec2 windowPoint) const;
    // The window point that shows a frame pixel.
    engine::Vec2 toWindow(engine::Vec2 framePoint) const;

private:
    engine::Vec2 toDrawable(engine::Vec2 windowPoint) const;

    engine::Size frame_;
    engine::Size drawable_;
    engine::Size window_;
    Rect view_;
};
