// The dress-up scene's busiest moment drawn by the GL device: one wardrobe
// strip sliding in while the other leaves (shrinking), the kid in the middle,
// the tabs and the sparkles of the last garment changes still running.
// Frame 640 x 960, design space 320 x 480, llvmpipe off screen; each frame is
// waited for (present). Only the frames of the swap are timed; the taps that
// start each swap and the frames after it are not.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "gl_director.h"
#include "kit/KivButtonImage.h"
#include "kit/KivImage.h"
#include "scenes/dressup/DressUp.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"

namespace {

using engine::bench::GlDirector;
// The swap lasts 1.0 s; a tab takes the next tap 1.1 s after the last.
constexpr int kSwapFrames = 60;
constexpr int kLockFrames = 8;

struct DressUpFrames {
    GlDirector gl;
    DressUp* scene = nullptr;

    DressUpFrames() {
        if (!gl.device) return;
        engine::Director& d = engine::Director::shared();
        engine::setStderrLogging(false);  // the scene logs every touch
        engine::FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
        GoogleAnalytics::setEndpoint("off");
        all_character = 2;
        d.runWithScene(DressUp::scene());
        frame();
        scene = dynamic_cast<DressUp*>(d.runningScene()->children().front());
        frames(180);  // the tabs have flown in
    }
    ~DressUpFrames() {
        engine::Director::shared().reset();
        GoogleAnalytics::setEndpoint(std::nullopt);
        engine::setStderrLogging(true);
    }
    void frame() { gl.frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void tap(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        const engine::Vec2 w = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        const std::vector<engine::Vec2> at{engine::Director::shared().convertToUI(w)};
        engine::Director::shared().queueTouchesBegin({1}, at);
        frame();
        engine::Director::shared().queueTouchesEnd({1}, at);
        frame();
    }
    // Three garments of the shown category (three sparkles), then the other
    // tab: the swap begins.
    void startSwap(int from, int to) {
        for (int item : {2, 5, 8}) tap(scene->stripButton(from, item + 1));
        tap(scene->tab(to));
    }
};

void dressUpStripSwap(benchmark::State& state) {
    DressUpFrames gl;
    if (!gl.gl.device || !gl.scene) {
        state.SkipWithError("no OpenGL ES 2 context or no dress-up scene");
        return;
    }
    gl.tap(gl.scene->tab(1));
    gl.frames(kSwapFrames + kLockFrames);
    int shown = 1;
    std::size_t drawCalls = 0, vertices = 0;
    int frame = kSwapFrames;
    for (auto _ : state) {
        if (frame == kSwapFrames) {
            state.PauseTiming();
            gl.frames(kLockFrames);
            const int next = shown == 1 ? 2 : 1;
            gl.startSwap(shown, next);
            shown = next;
            frame = 0;
            state.ResumeTiming();
        }
        gl.frame();
        if (++frame == kSwapFrames / 2) {
            drawCalls = gl.gl.device->stats().drawCalls;
            vertices = gl.gl.device->stats().vertices;
        }
    }
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(dressUpStripSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
