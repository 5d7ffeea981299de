// A kept drawing drawn with the GL device: the picture as the child saw it
// (snapshot, painting, sticker) at the frame's size, and none of the tool
// panels or buttons where they covered it. The frame is a phone's 640 x 960
// over the 320 x 480 window.
#include <cstdlib>
#include <string>
#include <vector>

#include "design_pixel_fixture.h"
#include "scenes/design/DrawingShelf.h"

namespace engine::test {
namespace {

constexpr Rgba kLeft{40, 160, 40, 255};
constexpr Rgba kRight{230, 200, 60, 255};
constexpr Rgba kPencil13{32, 0, 236, 255};
// Window points: the bar and the strip above it lie below this height; the
// home button sits in the box beside.
constexpr float kPanelsTop = 125;
constexpr float kHomeLeft = 240, kHomeBottom = 300, kHomeTop = 400;

class DrawingPixels : public DesignPixelTest {
protected:
    Size frameSize() const override { return {640, 960}; }
    Size designSize() const override { return {320, 480}; }
    // Two colours side by side, so that a picture stretched or shifted shows.
    Image snapshot() const override {
        return picture([](int x, int) { return x < 160 ? kLeft : kRight; });
    }
};

// The canvas (straight alpha) over the snapshot, at a window point.
Rgba expected(const Image& canvas, float x, float y) {
    const int cx = std::clamp(static_cast<int>(x), 0, canvas.width() - 1);
    const int cy = std::clamp(static_cast<int>(y), 0, canvas.height() - 1);
    const Rgba paint = at(canvas, cx, cy);
    const Rgba& under = x < 160 ? kLeft : kRight;
    Rgba out{0, 0, 0, 255};
    for (int k = 0; k < 3; ++k) out[k] = (paint[k] * paint[3] + under[k] * (255 - paint[3])) / 255;
    return out;
}

bool differs(const Rgba& a, const Rgba& b, int tolerance) {
    for (int k = 0; k < 3; ++k) {
        if (std::abs(a[k] - b[k]) > tolerance) return true;
    }
    return false;
}

TEST_F(DrawingPixels, TheKeptDrawingIsThePictureAsSeenWithoutThePanels) {
    choosePencil(13);
    stroke({{60, 300}, {220, 340}});
    // Down from the picture into the bar: the paint under the panels is the child's too.
    stroke({{250, 220}, {250, 20}});
    auto* clipArt = dynamic_cast<KivButtonImage*>(design_->clipArt1Strip()->menu()->getChildByTag(Design::kClipArt1Tag + 3));
    ASSERT_NE(clipArt, nullptr);
    clipArt->activate();
    step(45);  // the sticker lands in the middle of the picture

    const Image seen = frame();
    const Image painted = canvas();
    director().queueBackKey();
    step(2);  // the character select takes over at the next frame

    const std::string folder = DrawingShelf::folder();
    const std::vector<std::string> kept = DrawingShelf::list(folder);
    ASSERT_EQ(kept.size(), 1u);
    Image drawing;
    ASSERT_TRUE(drawing.loadPng(folder + kept.front()));
    ASSERT_EQ(drawing.width(), 640);
    ASSERT_EQ(drawing.height(), 960);

    // Above the panels, away from the home button: the frame as it was seen.
    std::size_t above = 0, aboveDiffering = 0;
    for (int y = static_cast<int>(kPanelsTop * 2); y < 960; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (x >= kHomeLeft * 2 && y >= kHomeBottom * 2 && y < kHomeTop * 2) continue;
            ++above;
            aboveDiffering += differs(at(drawing, x, y), at(seen, x, y), 8);
        }
    }
    EXPECT_LT(aboveDiffering, above / 200) << aboveDiffering << " of " << above << " pixels differ from the frame";
    // The stroke and the sticker are in it.
    EXPECT_TRUE(near(at(drawing, 280, 640), kPencil13, 6));

    // Where the panels were: the snapshot and the paint, no panel.
    std::size_t below = 0, belowDiffering = 0, belowDifferingSeen = 0;
    for (int y = 0; y < static_cast<int>(kPanelsTop * 2); ++y) {
        for (int x = 0; x < 640; ++x) {
            const Rgba want = expected(painted, (x + 0.5f) / 2, (y + 0.5f) / 2);
            ++below;
            belowDiffering += differs(at(drawing, x, y), want, 12);
            belowDifferingSeen += differs(at(seen, x, y), want, 12);
        }
    }
    EXPECT_LT(belowDiffering, below / 50) << belowDiffering << " of " << below << " pixels are not the picture";
    EXPECT_GT(belowDifferingSeen, below / 2) << "the panels did not cover the bottom of the frame: the check sees nothing";
    EXPECT_TRUE(near(at(drawing, 500, 100), kPencil13, 6));
    EXPECT_FALSE(near(at(seen, 500, 100), kPencil13, 6));
}

}  // namespace
}  // namespace engine::test
