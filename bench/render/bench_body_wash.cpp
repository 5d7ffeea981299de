// The body wash at its busiest: the mud splash over the dirty kid, every germ,
// louse, leaf, thorn and mud overlay shown, the face rig, the tools, the menu
// and the shower water's frames. Frame time and GL draw calls per frame at
// 640 x 960 (design space 320 x 480), llvmpipe off screen, each frame waited for.
#include <benchmark/benchmark.h>

#include <memory>

#include "egl_offscreen_context.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "gles2_render_device.h"
#include "scenes/HelloWorld.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"

namespace {

constexpr int kFrameWidth = 640, kFrameHeight = 960;
constexpr float kFrameTime = 1.0f / 60;

void frame(engine::EglOffscreenContext& context) {
    engine::Director::shared().stepFrame(kFrameTime);
    context.present();
}

// state.range(0): the obstacle kind the scene draws (its pieces are hidden by now).
void bodyWashMudSplash(benchmark::State& state) {
    auto context = engine::EglOffscreenContext::create(kFrameWidth, kFrameHeight);
    std::unique_ptr<engine::Gles2RenderDevice> device;
    if (context) device = engine::Gles2RenderDevice::create();
    if (!device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    device->setFrameFramebuffer(context->frameFramebuffer());
    engine::Director& director = engine::Director::shared();
    director.reset();
    auto* view = engine::View::create(engine::Size(kFrameWidth, kFrameHeight));
    view->setDesignResolutionSize(engine::Size(320, 480), engine::ResolutionPolicy::ExactFit);
    director.setView(view);
    director.setRenderDevice(device.get());
    engine::FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
    GoogleAnalytics::setEndpoint("off");
    all_character = 1;
    // The first draw of the build picks the obstacle.
    for (std::uint64_t seed = 1;; ++seed) {
        engine::Random probe(seed);
        if (static_cast<int>(probe.next32() & 3) + 1 == state.range(0)) {
            engine::Random::shared().seed(seed);
            break;
        }
    }
    director.runWithScene(HelloWorld::scene());
    frame(*context);
    auto* wash = dynamic_cast<HelloWorld*>(director.runningScene()->children().front());
    // The splash grows over the window, then the dirt is shown under it.
    wash->mud_effect(0);
    for (int i = 0; i < 90; ++i) frame(*context);
    wash->mud_effect1(0);
    frame(*context);
    director.pause();  // the same picture every measured frame
    for (auto _ : state) frame(*context);
    const engine::RenderStats& stats = device->stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["vertices"] = static_cast<double>(stats.vertices);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director.reset();
    GoogleAnalytics::setEndpoint(std::nullopt);
}

BENCHMARK(bodyWashMudSplash)->Arg(HelloWorld::Barrel)->Arg(HelloWorld::IceMask)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
