// Moving textured quads straight through the GL device, one draw call each as
// the node renderer hands them over: frame time and the GL draws they cost.
// Frame 640 x 960 (the player's default), design space 320 x 480.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "egl_offscreen_context.h"
#include "gles2_render_device.h"

namespace engine {
namespace {

// Times a frame loop that builds each quad on the stack, passes it to the GL device and waits for
// the finished picture. Bench owns the off-screen context, the device and the textures;
// movingQuads borrows them for one run and skips when no device could be made. Positions follow
// from the quad's index and a clock that advances a fixed 1/60 per frame, so the motion doesn't
// depend on how fast the machine is.
constexpr int kFrameWidth = 640, kFrameHeight = 960;

// The context is declared before the device, so the device is destroyed first, while the context
// still exists. A null device after construction means setup failed, and textures is then empty.
struct Bench {
    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<Gles2RenderDevice> device;
    std::vector<TextureHandle> textures;

    explicit Bench(int textureCount) {
        context = EglOffscreenContext::create(kFrameWidth, kFrameHeight);
        if (!context) return;
        device = Gles2RenderDevice::create();
        if (!device) return;
        device->setFrameFramebuffer(context->frameFramebuffer());
        std::vector<std::uint8_t> texels(32 * 32 * 4, 200);
        for (int i = 0; i < textureCount; ++i) {
            textures.push_back(device->createTexture(32, 32, PixelFormat::RGBA8888, texels.data()));
        }
    }
};

// state.range(0): quads; state.range(1): textures they cycle through.
void movingQuads(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bench b(static_cast<int>(state.range(1)));
    if (!b.device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    const Mat4 projection = Mat4::orthographic(0, 320, 0, 480, -1024, 1024);
    const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    Vertex quad[4];
    float t = 0;
    for (auto _ : state) {
        b.device->beginFrame(kFrameWidth, kFrameHeight);
        b.device->clear({0, 0, 0, 1});
        for (int i = 0; i < count; ++i) {
            // Quad 100 starts at x = 730 mod 320 = 90, y = 310; half a second later it is at 120,
            // 330.
            const float x = std::fmod(i * 7.3f + t * 60, 320.0f), y = std::fmod(i * 3.1f + t * 40, 480.0f);
            const Color4B c{255, 255, 255, 255};
            quad[0] = {x, y, 0, 0, 1, c};
            quad[1] = {x + 16, y, 0, 1, 1, c};
            quad[2] = {x, y + 16, 0, 0, 0, c};
            quad[3] = {x + 16, y + 16, 0, 1, 0, c};
            DrawCall call;
            // With two textures neighbouring quads always differ in texture, with one they never
            // do. The modulo needs at least one texture.
            call.texture = b.textures[static_cast<std::size_t>(i) % b.textures.size()];
            call.projection = projection;
            // quad is overwritten on the next pass, so draw() must be done with these pointers
            // when it returns.
            call.vertices = quad;
            call.vertexCount = 4;
            call.indices = indices;
            call.indexCount = 6;
            b.device->draw(call);
        }
        b.device->endFrame();
        b.context->present();  // waits until llvmpipe has finished the frame
        t += 1.0f / 60;
    }
    state.counters["draw_calls"] = static_cast<double>(b.device->stats().drawCalls);
    state.counters["vertices"] = static_cast<double>(b.device->stats().vertices);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(movingQuads)->Args({2000, 1})->Args({10000, 1})->Args({2000, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
