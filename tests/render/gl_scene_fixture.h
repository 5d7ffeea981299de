// The engine's director drawing into a small off-screen frame with the GL
// device, for node-level pixel checks.
//
// Each test starts from a reset director whose view is a frame of
// frameSize() device pixels showing designSize() design points (stretched on
// both axes), and must leave no engine object alive behind it. The frame is
// read back as the screenshot function sees it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "egl_offscreen_context.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/screenshot.h"
#include "engine/texture.h"
#include "engine/view.h"
#include "gl_test_fixture.h"
#include "gles2_render_device.h"

namespace engine::test {

// One pixel of an image, (x, y) counted from the bottom-left as the scene is.
inline Rgba at(const Image& image, int x, int y) {
    const std::uint8_t* p = image.data() + (static_cast<std::size_t>(image.height() - 1 - y) * image.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A texture from top-row-first straight-alpha texels, sampled nearest so
// that magnified texels keep sharp edges (autoreleased).
inline Texture2D* texture(int width, int height, const std::vector<Rgba>& texels) {
    Image image(width, height);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        for (std::size_t c = 0; c < 4; ++c) image.pixels()[i * 4 + c] = static_cast<std::uint8_t>(texels[i][c]);
    }
    Texture2D* t = Texture2D::createWithImage(image);
    if (t) t->setLinearFilter(false);
    return t;
}
// 2 x 2 texels: red top-left, green top-right, blue bottom-left, yellow
// bottom-right, so orientation, flips and turns show in the quadrants.
inline Texture2D* quadrantTexture() {
    return texture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}});
}

class GlSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // Device pixels of the frame and design points it shows.
    virtual Size frameSize() const { return {40, 60}; }
    virtual Size designSize() const { return {40, 60}; }

    void SetUp() override {
        setStderrLogging(false);
        sink_ = addLogSink([this](LogLevel, std::string_view text) { logs_.emplace_back(text); });
        const Size frame = frameSize();
        context = EglOffscreenContext::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
        ASSERT_NE(context, nullptr) << "EGL could not create an OpenGL ES 2 context; the GL tests need Mesa "
                                       "(llvmpipe) and must not be skipped";
        device = Gles2RenderDevice::create();
        ASSERT_NE(device, nullptr) << "the GL device did not start";
        device->setFrameFramebuffer(context->frameFramebuffer());
        director().reset();
        baseline_ = Ref::liveCount();  // the view below goes with the director's reset
        View* view = View::create(frame);
        view->setDesignResolutionSize(designSize(), ResolutionPolicy::ExactFit);
        director().setView(view);
        director().setRenderDevice(device.get());
    }

    void TearDown() override {
        director().reset();
        EXPECT_EQ(Ref::liveCount(), baseline_) << "engine objects outlived the test";
        device.reset();
        context.reset();
        removeLogSink(sink_);
        setStderrLogging(true);
    }

    static Director& director() { return Director::shared(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().stepFrame(kFrameTime);
    }

    // The frame as last drawn.
    static Image frame() { return captureFrame(); }
    // Pixels whose channels differ by more than `tolerance` anywhere.
    static std::size_t differingPixels(const Image& a, const Image& b, int tolerance = 2) {
        if (a.width() != b.width() || a.height() != b.height()) return static_cast<std::size_t>(-1);
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.pixels().size(); i += 4) {
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(int(a.pixels()[i + c]) - int(b.pixels()[i + c])) > tolerance) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    bool logged(std::string_view part) const {
        for (const auto& line : logs_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<Gles2RenderDevice> device;

private:
    std::size_t baseline_ = 0;
    std::vector<std::string> logs_;
    int sink_ = 0;
};

inline const Rgba kRed{255, 0, 0, 255};
inline const Rgba kGreen{0, 255, 0, 255};
inline const Rgba kBlue{0, 0, 255, 255};
inline const Rgba kYellow{255, 255, 0, 255};
inline const Rgba kBlack{0, 0, 0, 255};
inline const Rgba kWhite{255, 255, 255, 255};

}  // namespace engine::test
