// The body wash at its busiest: the mud splash over the dirty kid, every germ,
// louse, leaf, thorn and mud overlay shown, the face rig, the tools, the menu
// and the shower water's frames. Frame time and GL draw calls per frame at
// 640 x 960 (design space 320 x 480), llvmpipe off screen, each frame waited for.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "gl_director.h"
#include "scenes/bodywash/HelloWorld.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"

namespace {


// state.range(0): the obstacle kind the scene draws (its pieces are hidden by now).
void bodyWashMudSplash(benchmark::State& state) {
    engine::bench::GlDirector gl;
    if (!gl.device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    engine::Director& director = engine::Director::shared();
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
    gl.frame();
    auto* wash = dynamic_cast<HelloWorld*>(director.runningScene()->children().front());
    // The splash grows over the window, then the dirt is shown under it.
    wash->mud_effect(0);
    for (int i = 0; i < 90; ++i) gl.frame();
    wash->mud_effect1(0);
    gl.frame();
    director.pause();  // the same picture every measured frame
    for (auto _ : state) gl.frame();
    const engine::RenderStats& stats = gl.device->stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["vertices"] = static_cast<double>(stats.vertices);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    director.reset();
    GoogleAnalytics::setEndpoint(std::nullopt);
}

BENCHMARK(bodyWashMudSplash)->Arg(HelloWorld::Barrel)->Arg(HelloWorld::IceMask)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
