// The frame fitted into windows of every shape: one scale on both axes, centred,
// bars on the spare sides, and the mouse mapped through the same fit.
#include "window_fit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

using engine::Size;
using engine::Vec2;

struct Shape {
    std::string name;
    Size frame;
    Size drawable;
    Size window;  // points; empty: as the drawable
    WindowFit::Rect view;
    Vec2 onBar;  // a window point on a bar (or beyond the edge when there are none)
};

const Shape kShapes[] = {
    {"exact", {640, 960}, {640, 960}, {}, {0, 0, 640, 960}, {650, 10}},
    {"landscape: bars left and right", {640, 960}, {1280, 720}, {}, {400, 0, 480, 720}, {200, 360}},
    {"tall: bars above and below", {640, 960}, {640, 1280}, {}, {0, 160, 640, 960}, {320, 100}},
    {"smaller, same shape", {640, 960}, {320, 480}, {}, {0, 0, 320, 480}, {330, 10}},
    {"square around a 3:4 frame", {768, 1024}, {1000, 1000}, {}, {125, 0, 750, 1000}, {60, 500}},
    {"high density: two pixels a point", {640, 960}, {2560, 1440}, {1280, 720}, {800, 0, 960, 1440}, {100, 360}},
    {"odd spare pixel goes to the far bar", {640, 960}, {641, 1281}, {}, {0, 159, 641, 962}, {320, 20}},
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class WindowFitShapes : public testing::TestWithParam<Shape> {};

TEST_P(WindowFitShapes, KeepsTheFrameShapeCentredWithBars) {
    const Shape& s = GetParam();
    const WindowFit fit(s.frame, s.drawable, s.window);
    EXPECT_EQ(fit.view(), s.view) << "view " << fit.view().x << "," << fit.view().y << " " << fit.view().width << "x"
                                  << fit.view().height;
    // One scale on both axes: the view has the frame's shape to within a pixel.
    EXPECT_NEAR(static_cast<double>(fit.view().width) / fit.view().height, s.frame.width / s.frame.height,
                1.0 / fit.view().height + 1e-6);
}

TEST_P(WindowFitShapes, MapsTheMouseToTheFrameAndBack) {
    const Shape& s = GetParam();
    const WindowFit fit(s.frame, s.drawable, s.window);
    const Size window = s.window.width > 0 ? s.window : s.drawable;

    // The window's centre is the frame's centre.
    const Vec2 centre = fit.toFrame({window.width / 2, window.height / 2});
    EXPECT_NEAR(centre.x, s.frame.width / 2, 1.0f);
    EXPECT_NEAR(centre.y, s.frame.height / 2, 1.0f);

    // Frame points go to the window and come back where they were.
    for (const Vec2 p : {Vec2(0, 0), Vec2(s.frame.width * 0.25f, s.frame.height * 0.75f),
                         Vec2(s.frame.width - 1, s.frame.height - 1)}) {
        const Vec2 w = fit.toWindow(p);
        EXPECT_TRUE(fit.onFrame(w)) << p.x << "," << p.y;
        const Vec2 back = fit.toFrame(w);
        EXPECT_NEAR(back.x, p.x, 0.01f);
        EXPECT_NEAR(back.y, p.y, 0.01f);
    }

    // A click on a bar touches nothing; a drag out there slides along the edge.
    EXPECT_FALSE(fit.onFrame(s.onBar));
    const Vec2 edge = fit.toFrame(s.onBar);
    EXPECT_GE(edge.x, 0);
    EXPECT_LE(edge.x, s.frame.width);
    EXPECT_GE(edge.y, 0);
    EXPECT_LE(edge.y, s.frame.height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowFitShapes, testing::ValuesIn(kShapes), [](const auto& info) {
    std::string name;
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(WindowFit, ALandscapeWindowPutsThePictureWhereTheFrameHasIt) {
    // 640x960 frame in 1280x720: scale 0.75, 400-pixel bars on each side.
    const WindowFit fit({640, 960}, {1280, 720});
    const Vec2 w = fit.toWindow({320, 480});
    EXPECT_FLOAT_EQ(w.x, 640);
    EXPECT_FLOAT_EQ(w.y, 360);
    EXPECT_FALSE(fit.onFrame({399, 360}));
    EXPECT_TRUE(fit.onFrame({400, 360}));
    EXPECT_TRUE(fit.onFrame({879, 360}));
    EXPECT_FALSE(fit.onFrame({880, 360}));
    const Vec2 f = fit.toFrame({880 - 0.75f, 719.25f});
    EXPECT_NEAR(f.x, 639, 0.01f);
    EXPECT_NEAR(f.y, 959, 0.01f);
}

TEST(WindowFit, NoDrawableShowsNothingAndTouchesNothing) {
    const WindowFit fit({640, 960}, {0, 0});
    EXPECT_EQ(fit.view(), WindowFit::Rect{});
    EXPECT_FALSE(fit.onFrame({0, 0}));
}

}  // namespace
