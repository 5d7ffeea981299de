// A small off-screen frame with the GL device, for pixel checks.
//
// The frame is kFrameWidth x kFrameHeight pixels and the projection maps world
// units one to one onto it (origin bottom-left), so a quad from (0, 0) to
// (8, 8) covers exactly the bottom-left 8 x 8 pixels.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "egl_offscreen_context.h"
#include "engine/render_device.h"
#include "gles2_render_device.h"

namespace engine::test {

using Rgba = std::array<int, 4>;

// Four vertices and six indices of an axis-aligned quad (two triangles).
struct Quad {
    std::array<Vertex, 4> vertices;
    std::array<std::uint16_t, 6> indices{0, 1, 2, 2, 1, 3};

    // Corners (x0, y0) bottom-left to (x1, y1) top-right; v = 0 on the top edge,
    // so an image is shown upright.
    Quad(float x0, float y0, float x1, float y1, Color4B colour = {}) {
        vertices[0] = {x0, y0, 0, 0, 1, colour};
        vertices[1] = {x1, y0, 0, 1, 1, colour};
        vertices[2] = {x0, y1, 0, 0, 0, colour};
        vertices[3] = {x1, y1, 0, 1, 0, colour};
    }
    DrawCall call(const Mat4& projection, TextureHandle texture = 0, BlendFunc blend = BlendFunc::premultiplied(),
                  ColorMask mask = ColorMask::all()) const {
        DrawCall c;
        c.texture = texture;
        c.blend = blend;
        c.mask = mask;
        c.projection = projection;
        c.vertices = vertices.data();
        c.vertexCount = vertices.size();
        c.indices = indices.data();
        c.indexCount = indices.size();
        return c;
    }
};

inline Color4F toColour4F(const Rgba& c) { return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f}; }
inline Color4B toColour4B(const Rgba& c) {
    return {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]),
            static_cast<std::uint8_t>(c[3])};
}

// Each channel within `tolerance` of the expected value.
inline ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance = 1) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ", " << actual[3]
                   << "), expected (" << expected[0] << ", " << expected[1] << ", " << expected[2] << ", "
                   << expected[3] << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

class GlDeviceTest : public ::testing::Test {
protected:
    static constexpr int kFrameWidth = 16;
    static constexpr int kFrameHeight = 16;

    void SetUp() override {
        context = EglOffscreenContext::create(kFrameWidth, kFrameHeight);
        ASSERT_NE(context, nullptr) << "EGL could not create an OpenGL ES 2 context; the GL tests need Mesa "
                                       "(llvmpipe) and must not be skipped";
        device = Gles2RenderDevice::create();
        ASSERT_NE(device, nullptr) << "the GL device did not start";
        device->setFrameFramebuffer(context->frameFramebuffer());
        device->beginFrame(kFrameWidth, kFrameHeight);
        projection = Mat4::orthographic(0, kFrameWidth, 0, kFrameHeight, -1, 1);
    }
    void TearDown() override {
        device.reset();
        context.reset();
    }

    // One pixel of the current target; (x, y) from the bottom-left.
    Rgba pixel(int x, int y) {
        std::uint8_t p[4] = {0, 0, 0, 0};
        EXPECT_TRUE(device->readPixels(x, y, 1, 1, p));
        return {p[0], p[1], p[2], p[3]};
    }

    // A texture from top-row-first RGBA texels.
    TextureHandle texture(int width, int height, const std::vector<Rgba>& texels, bool linear = false) {
        std::vector<std::uint8_t> bytes;
        for (const Rgba& t : texels) bytes.insert(bytes.end(), t.begin(), t.end());
        const TextureHandle h = device->createTexture(width, height, PixelFormat::RGBA8888, bytes.data());
        EXPECT_NE(h, 0u);
        device->setTextureFilter(h, linear);
        return h;
    }

    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<Gles2RenderDevice> device;
    Mat4 projection;
};

}  // namespace engine::test
