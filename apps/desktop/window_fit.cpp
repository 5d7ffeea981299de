// The frame fitted into the window, and the mouse mapped through the same fit.
#include "window_fit.h"

#include <algorithm>
#include <cmath>

WindowFit::WindowFit(engine::Size frame, engine::Size drawable, engine::Size window)
    : frame_(frame), drawable_(drawable), window_(window.width > 0 && window.height > 0 ? window : drawable) {
    // view_ stays empty, which the mapping methods test before they divide by a view or window
    // size.
    if (frame.width <= 0 || frame.height <= 0 || drawable.width <= 0 || drawable.height <= 0) return;
    // The tighter axis decides. A 768 x 1024 frame in a 1920 x 1080 drawable has ratios 2.5 and
    // 1.0547, so the view is 810 x 1080 at x 555, y 0.
    const float scale = std::min(drawable.width / frame.width, drawable.height / frame.height);
    // Rounded to whole pixels, never wider than the drawable: the bars share what is left.
    view_.width = std::clamp(static_cast<int>(std::lround(frame.width * scale)), 1, static_cast<int>(drawable.width));
    view_.height =
        std::clamp(static_cast<int>(std::lround(frame.height * scale)), 1, static_cast<int>(drawable.height));
    view_.x = (static_cast<int>(drawable.width) - view_.width) / 2;
    view_.y = (static_cast<int>(drawable.height) - view_.height) / 2;
}

engine::Vec2 WindowFit::toDrawable(engine::Vec2 p) const {
    return {p.x * drawable_.width / window_.width, p.y * drawable_.height / window_.height};
}

bool WindowFit::onFrame(engine::Vec2 windowPoint) const {
    if (view_.width <= 0) return false;
    const engine::Vec2 d = toDrawable(windowPoint);
    // The far edges are outside: a view at x 555, 810 wide, takes 555 up to but not including
    // 1365.
    return d.x >= view_.x && d.x < view_.x + view_.width && d.y >= view_.y && d.y < view_.y + view_.height;
}

engine::Vec2 WindowFit::toFrame(engine::Vec2 windowPoint) const {
    if (view_.width <= 0) return {};
    const engine::Vec2 d = toDrawable(windowPoint);
    // In that same view, drawable x 960 gives (960 - 555) * 768 / 810 = 384, the frame's middle.
    const float x = (d.x - view_.x) * frame_.width / view_.width;
    const float y = (d.y - view_.y) * frame_.height / view_.height;
    return {std::clamp(x, 0.0f, frame_.width), std::clamp(y, 0.0f, frame_.height)};
}

// Undoes toFrame() but without its clamp, so a point outside the frame lands outside the view.
engine::Vec2 WindowFit::toWindow(engine::Vec2 framePoint) const {
    if (view_.width <= 0) return {};
    const float dx = view_.x + framePoint.x * view_.width / frame_.width;
    const float dy = view_.y + framePoint.y * view_.height / frame_.height;
    return {dx * window_.width / drawable_.width, dy * window_.height / drawable_.height};
}
