// The leg-care scene's busiest frames, drawn by the GL device with the
// generated pictures: the foot scrubber stamping the mud layer every frame
// (while the spray cloud's particle system keeps running unseen), and the
// spray hissing over the face with its cloud and mist shown. Frame time
// (present waited for), GL draw calls and brush stamps per frame.
// Frame 640 x 960 showing the 320 x 480 window, llvmpipe off screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "gl_director.h"
#include "scenes/legcare/LegCare.h"
#include "scenes/legcare/MudLayer.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"

namespace {

using engine::bench::GlDirector;

struct LegCareOnGl {
    GlDirector gl;
    LegCare* scene = nullptr;

    LegCareOnGl() {
        if (!gl.device) return;
        engine::Director& d = engine::Director::shared();
        engine::FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        engine::Audio::shared().setBackend(nullptr);
        engine::Random::shared().seed(engine::Random::kDefaultSeed);
        GoogleAnalytics::setEndpoint("off");
        all_character = 1;
        d.runWithScene(LegCare::scene());
        frame();
        scene = dynamic_cast<LegCare*>(d.runningScene()->children().front());
        for (int i = 0; i < 6 * 60; ++i) frame();  // the tray has landed and settled
    }
    ~LegCareOnGl() {
        engine::Director::shared().reset();
        GoogleAnalytics::setEndpoint(std::nullopt);
    }
    void frame() { gl.frame(); }
    // A finger on the reference canvas.
    static std::vector<engine::Vec2> at(float x, float y) {
        return {engine::Director::shared().convertToUI(engine::Vec2(x * 320 / 768, y * 480 / 1024))};
    }
};

// Back and forth across the leg, the scrub head clear of the mud's counted
// points, so that the scrubbing never finishes and every frame stamps.
void scrubbingTheMud(benchmark::State& state) {
    LegCareOnGl gl;
    if (!gl.gl.device || !gl.scene) {
        state.SkipWithError("no OpenGL ES 2 context or no scene");
        return;
    }
    gl.scene->leg_entry(0);
    for (int i = 0; i < 90; ++i) gl.frame();
    engine::Director::shared().queueTouchesBegin({1}, LegCareOnGl::at(80, 270));
    gl.frame();
    float x = 200, dx = 6;
    const std::size_t stampsBefore = gl.scene->mudLayer()->stampCount();
    const std::size_t callsBefore = gl.gl.device->stats().totalDrawCalls;
    for (auto _ : state) {
        x += dx;
        if (x > 350 || x < 200) dx = -dx;
        engine::Director::shared().queueTouchesMove({1}, LegCareOnGl::at(x, 250));
        gl.frame();
    }
    if (gl.scene->mudDone()) state.SkipWithError("the path finished the mud");
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(gl.gl.device->stats().totalDrawCalls - callsBefore) / frames;
    state.counters["stamps"] = static_cast<double>(gl.scene->mudLayer()->stampCount() - stampsBefore) / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

BENCHMARK(scrubbingTheMud)->Unit(benchmark::kMillisecond)->UseRealTime();

// The spray held left of the face, wobbling: the cloud emits and the mist shows.
void sprayingTheFace(benchmark::State& state) {
    LegCareOnGl gl;
    if (!gl.gl.device || !gl.scene) {
        state.SkipWithError("no OpenGL ES 2 context or no scene");
        return;
    }
    engine::Director::shared().queueTouchesBegin({1}, LegCareOnGl::at(80, 420));
    gl.frame();
    const std::size_t callsBefore = gl.gl.device->stats().totalDrawCalls;
    int n = 0;
    for (auto _ : state) {
        engine::Director::shared().queueTouchesMove({1}, LegCareOnGl::at(330.0f + static_cast<float>(n++ % 20), 560));
        gl.frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(gl.gl.device->stats().totalDrawCalls - callsBefore) / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

BENCHMARK(sprayingTheFace)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
