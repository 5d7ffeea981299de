// Painting in the design scene, drawn by the GL device: frames in which a fast
// finger lays many stamps into the canvas in one move event (one stamp per
// point of distance), with a pencil or the rainbow, and the frame in which
// the finger lifts and the canvas keeps a copy of itself. Frame time, GL draw
// calls and stamps per frame. Frame 640 x 960 (the player's default), design
// space 320 x 480, llvmpipe off screen, each frame waited for (present).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "gl_director.h"
#include "kit/KivButtonImage.h"
#include "scenes/design/Design.h"
#include "shell/GoogleAnalytics.h"

namespace engine {
namespace {

using bench::GlDirector;

struct DesignOnGl {
    GlDirector gl;
    Design* design = nullptr;

    DesignOnGl() {
        if (!gl.device) return;
        Director& d = Director::shared();
        FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        FileUtils::shared().setWritablePath((std::filesystem::temp_directory_path() / "grubbins-bench").string());
        Audio::shared().setBackend(nullptr);
        GoogleAnalytics::setEndpoint("off");
        d.runWithScene(Design::scene());
        frame();
        design = dynamic_cast<Design*>(d.runningScene()->children().front());
    }
    ~DesignOnGl() {
        Director::shared().reset();
    }
    void frame() { gl.frame(); }
    static void touch(int phase, Vec2 window) {
        Director& d = Director::shared();
        const std::vector<Vec2> at{d.convertToUI(window)};
        if (phase == 0) d.queueTouchesBegin({1}, at);
        else if (phase == 1) d.queueTouchesMove({1}, at);
        else d.queueTouchesEnd({1}, at);
    }
};

// state.range(0): window points the finger travels across per frame, on top of
// 30 up or down (-1: no move at all, the scene's idle frame);
// state.range(1): pencil (5 a colour, 2 the rainbow).
void paintingFrames(benchmark::State& state) {
    DesignOnGl gl;
    if (!gl.design) {
        state.SkipWithError("no OpenGL ES 2 context or no design scene");
        return;
    }
    gl.design->pencil(static_cast<int>(state.range(1)))->activate();
    const float reach = static_cast<float>(state.range(0));
    const Vec2 left(10, 300), right(10 + reach, 330);
    DesignOnGl::touch(0, left);
    gl.frame();
    const std::size_t drawsBefore = gl.gl.device->stats().totalDrawCalls;
    bool atRight = false;
    for (auto _ : state) {
        atRight = !atRight;
        if (reach >= 0) DesignOnGl::touch(1, atRight ? right : left);
        gl.frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(gl.gl.device->stats().totalDrawCalls - drawsBefore) / frames;
    state.counters["stamps"] = reach < 0 ? 0.0 : static_cast<double>(static_cast<int>(std::hypot(reach, 30.0f)) + 1);
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    DesignOnGl::touch(2, left);
    gl.frame();
}

BENCHMARK(paintingFrames)
    ->Args({-1, 5})
    ->Args({0, 5})
    ->Args({40, 5})
    ->Args({300, 5})
    ->Args({300, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A short stroke ends every frame: the canvas reads itself back to keep a copy.
void strokeEndFrames(benchmark::State& state) {
    DesignOnGl gl;
    if (!gl.design) {
        state.SkipWithError("no OpenGL ES 2 context or no design scene");
        return;
    }
    gl.design->pencil(5)->activate();
    for (auto _ : state) {
        DesignOnGl::touch(0, {40, 300});
        DesignOnGl::touch(1, {80, 320});
        DesignOnGl::touch(2, {80, 320});
        gl.frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(strokeEndFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
