// The window's frame on a real OpenGL ES 2 context (EGL off screen, llvmpipe):
// the game's frame shown fitted into a landscape window with black bars and
// the right way up, and the F12 picture taken from the frame alone, at its size.
#include "window_frame.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>

#include "egl_offscreen_context.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/screenshot.h"
#include "engine/view.h"
#include "gles2_render_device.h"
#include "window_fit.h"

namespace {

using Rgb = std::array<int, 3>;

// The frame is portrait and the window landscape, so height limits the fit: 700 / 960 scales 640
// to about 467 columns, leaving 1200 - 467 = 733 for the two side bars.
constexpr int kFrameWidth = 640, kFrameHeight = 960;
constexpr int kWindowWidth = 1200, kWindowHeight = 700;
const Rgb kTop{230, 40, 40};
const Rgb kBottom{40, 60, 220};

// The pixel of the current framebuffer at (x, y) counted from the top-left.
Rgb pixelAt(int x, int y, int height) {
    std::uint8_t p[4] = {};
    // Reads from whichever framebuffer is bound, so the caller binds the right one first. GL rows
    // count upwards: y = 5 in a 700-row window is row 694.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

class WindowFrameTest : public testing::Test {
protected:
    void SetUp() override {
        engine::setStderrLogging(false);
        // The context comes first because the device and the frame both need a current one to make
        // their GL objects.
        window_ = engine::EglOffscreenContext::create(kWindowWidth, kWindowHeight);
        ASSERT_TRUE(window_) << "no off-screen OpenGL ES 2 context";
        device_ = engine::Gles2RenderDevice::create();
        ASSERT_TRUE(device_);
        frame_ = WindowFrame::create(kFrameWidth, kFrameHeight);
        ASSERT_TRUE(frame_);
        // From here the device draws into the frame's framebuffer, and the window gets its pixels
        // only through present().
        device_->setFrameFramebuffer(frame_->framebuffer());
        engine::Director& director = engine::Director::shared();
        director.setRenderDevice(device_.get());
        director.setView(engine::View::create(engine::Size(kFrameWidth, kFrameHeight)));
    }
    void TearDown() override {
        // Teardown runs even when an ASSERT in SetUp failed, so some pointers may be null here,
        // which reset() accepts. The context goes last, after the objects that live in it.
        engine::Director::shared().reset();
        frame_.reset();
        device_.reset();
        window_.reset();
        engine::setStderrLogging(true);
    }

    // The game's frame: its top half one colour, its bottom half another.
    void drawFrame() {
        device_->beginFrame(kFrameWidth, kFrameHeight);
        // glClear ignores the viewport but obeys the scissor box, which is how two clears can
        // paint two halves.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, kFrameHeight / 2, kFrameWidth, kFrameHeight / 2);  // GL counts rows from the bottom
        glClearColor(kTop[0] / 255.0f, kTop[1] / 255.0f, kTop[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, kFrameWidth, kFrameHeight / 2);
        glClearColor(kBottom[0] / 255.0f, kBottom[1] / 255.0f, kBottom[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Scissoring is context state: left on, it would clip later clears and drawing to the
        // bottom half.
        glDisable(GL_SCISSOR_TEST);
        device_->endFrame();
    }

    std::unique_ptr<engine::EglOffscreenContext> window_;
    std::unique_ptr<engine::Gles2RenderDevice> device_;
    std::unique_ptr<WindowFrame> frame_;
};

TEST_F(WindowFrameTest, ALandscapeWindowShowsTheFrameFittedUprightBetweenBlackBars) {
    drawFrame();
    const WindowFit fit(engine::Size(kFrameWidth, kFrameHeight), engine::Size(kWindowWidth, kWindowHeight));
    frame_->present(window_->frameFramebuffer(), fit);
    device_->restoreGlState();

    glBindFramebuffer(GL_FRAMEBUFFER, window_->frameFramebuffer());
    const WindowFit::Rect& view = fit.view();  // 467 x 700 at x 366
    const int middle = view.x + view.width / 2;
    // Samples the middle of each bar: column 183 on the left, and 366 + 467 + 183 = 1016 on the
    // right.
    EXPECT_EQ(pixelAt(view.x / 2, kWindowHeight / 2, kWindowHeight), (Rgb{0, 0, 0})) << "left bar";
    EXPECT_EQ(pixelAt(view.x + view.width + view.x / 2, kWindowHeight / 2, kWindowHeight), (Rgb{0, 0, 0}))
        << "right bar";
    EXPECT_EQ(pixelAt(middle, 5, kWindowHeight), kTop) << "the frame's top shows at the window's top";
    EXPECT_EQ(pixelAt(middle, kWindowHeight - 5, kWindowHeight), kBottom);
    // Column 367 here and 831 below lie one in from the picture's first and last columns, 366 and
    // 832.
    EXPECT_EQ(pixelAt(view.x + 1, 5, kWindowHeight), kTop) << "the frame reaches the bar";
    EXPECT_EQ(pixelAt(view.x + view.width - 2, kWindowHeight - 5, kWindowHeight), kBottom);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowFrameTest, TheScreenshotIsTheFrameAtItsOwnSizeWithoutBars) {
    drawFrame();
    // Presenting first makes the window the latest target, so the capture must still find the
    // frame.
    frame_->present(window_->frameFramebuffer(),
                    WindowFit(engine::Size(kFrameWidth, kFrameHeight), engine::Size(kWindowWidth, kWindowHeight)));
    device_->restoreGlState();

    const engine::Image shot = engine::captureFrame();
    // The size checks are fatal because the indexing below relies on them.
    ASSERT_EQ(shot.width(), kFrameWidth);
    ASSERT_EQ(shot.height(), kFrameHeight);
    const auto at = [&](int x, int y) {
        // Four bytes a pixel, rows without padding: (639, 959) starts at byte 2457596, the last
        // pixel.
        const std::uint8_t* p = shot.data() + (static_cast<std::size_t>(y) * kFrameWidth + x) * 4;
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(0, 0), kTop) << "no bar in the picture, top row first";
    EXPECT_EQ(at(kFrameWidth - 1, kFrameHeight - 1), kBottom);
}

}  // namespace
