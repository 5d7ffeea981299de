// Whole frames of the node tree drawn by the GL device: sprites of one texture
// moving every frame (frame time, GL draw calls and vertices per frame), and a
// scene changing through a transition that draws it through a canvas.
// Frame 640 x 960 (the player's default), design space 320 x 480, llvmpipe off
// screen; each frame is waited for (present) so the GPU's share is counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "egl_offscreen_context.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/transition_scene.h"
#include "engine/transitions.h"
#include "engine/view.h"
#include "gles2_render_device.h"

namespace engine {
namespace {

constexpr int kFrameWidth = 640, kFrameHeight = 960;
constexpr float kFrameTime = 1.0f / 60;

// The director drawing with the GL device into an off-screen frame.
struct GlDirector {
    std::unique_ptr<EglOffscreenContext> context;
    std::unique_ptr<Gles2RenderDevice> device;

    GlDirector() {
        context = EglOffscreenContext::create(kFrameWidth, kFrameHeight);
        if (!context) return;
        device = Gles2RenderDevice::create();
        if (!device) return;
        device->setFrameFramebuffer(context->frameFramebuffer());
        Director& d = Director::shared();
        d.reset();
        View* view = View::create(Size(kFrameWidth, kFrameHeight));
        view->setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ExactFit);
        d.setView(view);
        d.setRenderDevice(device.get());
    }
    ~GlDirector() {
        Director::shared().reset();
        device.reset();
        context.reset();
    }
    void frame() {
        Director::shared().stepFrame(kFrameTime);
        context->present();
    }
};

Texture2D* ballTexture() {
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
            std::uint8_t* p = image.data() + (y * 16 + x) * 4;
            p[0] = 250;
            p[1] = static_cast<std::uint8_t>(16 * x);
            p[2] = static_cast<std::uint8_t>(16 * y);
            p[3] = dx * dx + dy * dy < 64 ? 255 : 0;
        }
    }
    return Texture2D::createWithImage(image);
}

// A layer whose sprites drift across the window every frame, turning as they go.
class DriftingSprites : public Layer {
public:
    explicit DriftingSprites(int count) {
        Texture2D* texture = ballTexture();
        for (int i = 0; i < count; ++i) {
            Sprite* s = Sprite::createWithTexture(texture);
            addChild(s);
        }
        scheduleUpdate();
    }
    void update(float dt) override {
        time_ += dt;
        const auto& list = children();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const float k = static_cast<float>(i);
            list[i]->setPosition(std::fmod(k * 7.3f + time_ * 60, 320.0f), std::fmod(k * 3.1f + time_ * 40, 480.0f));
            list[i]->setRotation(k + time_ * 90);
        }
    }

private:
    float time_ = 0;
};

Scene* driftingScene(int sprites) {
    Scene* scene = Scene::create();
    scene->addChild(makeAutoreleased<DriftingSprites>(sprites));
    return scene;
}

// state.range(0): sprites.
void movingSprites(benchmark::State& state) {
    GlDirector gl;
    if (!gl.device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    Director::shared().runWithScene(driftingScene(static_cast<int>(state.range(0))));
    gl.frame();
    for (auto _ : state) gl.frame();
    const RenderStats& stats = gl.device->stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["vertices"] = static_cast<double>(stats.vertices);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(movingSprites)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// state.range(0): transition kind; both scenes hold 2,000 drifting sprites.
// Measured half way through, with the director paused there so that every
// measured frame draws the same mid-transition picture.
void transitionFrames(benchmark::State& state) {
    GlDirector gl;
    if (!gl.device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    const auto kind = static_cast<TransitionKind>(state.range(0));
    state.SetLabel(transitionKindName(kind));
    Director::shared().runWithScene(driftingScene(2000));
    gl.frame();
    Director::shared().replaceScene(createTransition(kind, 1.0f, driftingScene(2000)));
    for (int i = 0; i < 30; ++i) gl.frame();
    Director::shared().pause();
    for (auto _ : state) gl.frame();
    const RenderStats& stats = gl.device->stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["target_switches"] = static_cast<double>(stats.targetSwitches);
}

BENCHMARK(transitionFrames)
    ->Arg(static_cast<int>(TransitionKind::TilesFadeToBottomLeft))
    ->Arg(static_cast<int>(TransitionKind::PageTurn))
    ->Arg(static_cast<int>(TransitionKind::CrossFade))
    ->Arg(static_cast<int>(TransitionKind::SlideInFromRight))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace engine
