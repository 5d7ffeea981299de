// The fill statistic: pixels shaded by a draw call, clipped to its target, and
// the null device's count of them over a frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/renderer.h"
#include "engine/shaded_area.h"
#include "null_render_device.h"

namespace {

using engine::DrawCall;
using engine::Mat4;
using engine::Vertex;

// A 100 x 50 target seen through a projection of its own pixels.
constexpr int kWidth = 100, kHeight = 50;
const Mat4 kPixels = Mat4::orthographic(0, kWidth, 0, kHeight, -1, 1);

struct Quad {
    float x0, y0, x1, y1;
};

struct AreaCase {
    const char* what;
    std::vector<Quad> quads;
    std::vector<std::uint16_t> indices;  // empty: two triangles a quad
    double pixels;
};

// Each quad becomes four vertices in the order (x0,y0), (x1,y0), (x0,y1), (x1,y1), and its
// triangles 0,1,2 and 2,1,3 share the diagonal between corners 1 and 2. A case with its own
// indices replaces this list for the whole draw, so those indices count through the vertices of
// its quads in order.
double shaded(const AreaCase& c, const Mat4& projection = kPixels) {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices = c.indices;
    for (const Quad& q : c.quads) {
        // Taken before the four corners are pushed, so the second quad starts at 4 and its
        // triangles become 4,5,6 and 6,5,7.
        const auto base = static_cast<std::uint16_t>(vertices.size());
        vertices.push_back({q.x0, q.y0, 0, 0, 0, {}});
        vertices.push_back({q.x1, q.y0, 0, 0, 0, {}});
        vertices.push_back({q.x0, q.y1, 0, 0, 0, {}});
        vertices.push_back({q.x1, q.y1, 0, 0, 0, {}});
        // The case's own list is tested, not the local copy: the copy is no longer empty after the
        // first quad, and a second quad would then get no triangles.
        if (c.indices.empty())
            for (std::uint16_t i : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(base + i));
    }
    // The call keeps bare pointers into the two vectors, so it is filled in only once they have
    // stopped growing, and it is used before they go out of scope.
    DrawCall call;
    call.projection = projection;
    call.vertices = vertices.data();
    call.vertexCount = vertices.size();
    call.indices = indices.data();
    call.indexCount = indices.size();
    return engine::shadedPixels(call, kWidth, kHeight);
}

class ShadedArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ShadedArea, CountsTheTrianglesClippedToTheTarget) {
    EXPECT_NEAR(shaded(GetParam()), GetParam().pixels, 1e-3) << GetParam().what;
}

// Two of the areas worked out: the hanging quad keeps x 0 to 50 and y 25 to 50, which is 50 * 25.
// The cut triangle has its corners at (50,25), (150,25) and (50,75); its long side passes exactly
// through the target's corner (100,50), so the 50 x 25 rectangle inside the target is fully
// covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadedArea,
    ::testing::Values(AreaCase{"the whole target", {{0, 0, 100, 50}}, {}, 5000},
                      AreaCase{"a small quad inside", {{10, 10, 20, 30}}, {}, 200},
                      AreaCase{"a quad hanging over the left and top edges", {{-50, 25, 50, 80}}, {}, 50 * 25},
                      AreaCase{"a quad larger than the target on every side", {{-10, -10, 110, 60}}, {}, 5000},
                      AreaCase{"a quad wholly outside", {{120, 0, 200, 50}}, {}, 0},
                      AreaCase{"two quads on top of each other count twice", {{0, 0, 100, 50}, {0, 0, 100, 50}}, {},
                               10000},
                      AreaCase{"one triangle of a quad", {{0, 0, 100, 50}}, {0, 1, 2}, 2500},
                      AreaCase{"a triangle cut by a corner", {{50, 25, 150, 75}}, {0, 1, 2}, 50 * 25},
                      AreaCase{"indices past the vertices are left out", {{0, 0, 100, 50}}, {0, 1, 9}, 0}));

TEST(ShadedAreaProjection, ScalesWithTheTargetAndLeavesOutWhatIsBehindTheEye) {
    // Design points twice the pixels: the whole design covers the whole target.
    const Mat4 design = Mat4::orthographic(0, 200, 0, 100, -1, 1);
    EXPECT_NEAR(shaded({"", {{0, 0, 200, 100}}, {}, 0}, design), 5000, 1e-3);
    // A perspective whose eye stands in front: a quad behind it shades nothing.
    Mat4 behind = kPixels;
    // These four entries make w, so w is -1 at every vertex. Dividing by it without looking at its
    // sign would only mirror the quad, which would still cover the target and count 5000 instead
    // of 0.
    behind.m[3] = 0, behind.m[7] = 0, behind.m[11] = 0, behind.m[15] = -1;
    EXPECT_EQ(shaded({"", {{0, 0, 100, 50}}, {}, 0}, behind), 0);
}

TEST(NullDeviceFill, CountsOnlyWhenAskedForEachFrameInItsTarget) {
    engine::NullRenderDevice device;
    engine::Renderer renderer(&device);
    const Mat4 frame = Mat4::orthographic(0, 320, 0, 480, -1, 1);
    const Vertex corners[4] = {{0, 0, 0, 0, 1, {}}, {320, 0, 0, 1, 1, {}}, {0, 480, 0, 0, 0, {}}, {320, 480, 0, 1, 0, {}}};
    auto drawFrame = [&] {
        renderer.beginFrame(320, 480, frame);
        renderer.drawQuad(Mat4::identity(), 0, engine::BlendFunc::premultiplied(), corners);
        renderer.endFrame();
    };
    drawFrame();
    EXPECT_EQ(device.stats().shadedPixels, 0) << "fill is counted only while asked for";
    device.setFillCounting(true);
    drawFrame();
    EXPECT_NEAR(device.stats().shadedPixels, 320.0 * 480, 1e-3);
    drawFrame();
    EXPECT_NEAR(device.stats().shadedPixels, 320.0 * 480, 1e-3) << "each frame counts from nothing";
    // Into a 64 x 32 render target the same projection's quad covers the target once.
    const engine::TextureHandle colour = device.createTexture(64, 32, engine::PixelFormat::RGBA8888, nullptr);
    const engine::RenderTargetHandle target = device.createRenderTarget(colour, 64, 32);
    // The frame is still opened as 320 x 480, so a count that followed the frame's size and not
    // the bound target would give 153600 instead of 64 * 32 = 2048.
    renderer.beginFrame(320, 480, frame);
    renderer.pushRenderTarget(target);
    renderer.drawQuad(Mat4::identity(), 0, engine::BlendFunc::premultiplied(), corners);
    renderer.popRenderTarget();
    renderer.endFrame();
    EXPECT_NEAR(device.stats().shadedPixels, 64.0 * 32, 1e-3);
}

}  // namespace
