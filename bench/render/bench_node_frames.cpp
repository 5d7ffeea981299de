// Whole frames of the node tree drawn by the GL device: sprites of one texture
// moving every frame (frame time, GL draw calls and vertices per frame), a
// scene changing through a transition at three points of it, and the
// body wash at its busiest (the shower held over the legs while the soap
// bubbles pulse on the body and the drops run down).
// Frame 640 x 960 (the player's default), design space 320 x 480, llvmpipe off
// screen; each frame is waited for (present) so the GPU's share is counted.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/transition_scene.h"
#include "engine/transitions.h"
#include "engine/view.h"
#include "gl_director.h"
#include "gles2_render_device.h"
#include "sprite_field.h"
#include "kit/KivImage.h"
#include "scenes/bodywash/HelloWorld.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"

namespace engine {
namespace {

using bench::GlDirector;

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
            list[i]->setPosition(bench::driftPosition(i, time_));
            list[i]->setRotation(static_cast<float>(i) + time_ * 90);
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

// state.range(0): transition kind, state.range(1): how far through it, in
// per cent; both scenes hold 2,000 drifting sprites. The director is paused
// there, so that every measured frame draws the same picture. fill: full-frame
// equivalents shaded a frame (render targets included).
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
    // One second at 60 frames a second, counting the frame it starts in.
    for (std::int64_t i = 0; i < state.range(1) * 60 / 100; ++i) gl.frame();
    Director::shared().pause();
    gl.device->setFillCounting(true);
    for (auto _ : state) gl.frame();
    const RenderStats& stats = gl.device->stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["target_switches"] = static_cast<double>(stats.targetSwitches);
    state.counters["fill"] = stats.shadedPixels / (bench::kFrameWidth * bench::kFrameHeight);
}

BENCHMARK(transitionFrames)
    ->ArgsProduct({{static_cast<int>(TransitionKind::TilesFadeToBottomLeft), static_cast<int>(TransitionKind::PageTurn),
                    static_cast<int>(TransitionKind::CrossFade), static_cast<int>(TransitionKind::SlideInFromRight)},
                   {25, 50, 75}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A finger on the reference canvas (768 x 1024) of the 320 x 480 window.
std::vector<Vec2> finger(float x, float y) {
    return {Director::shared().convertToUI(Vec2(x * 320 / 768, y * 480 / 1024))};
}

// The body wash played to its busiest moment: the soap rubbed over the body
// for 3 s, then the shower taken and held over the legs, where it keeps the
// drops running while the bubbles on the chest go on pulsing. Each measured
// frame moves the shower a little, as a finger does.
void bodyWashShower(benchmark::State& state) {
    GlDirector gl;
    if (!gl.device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    FileUtils::shared().setSearchPaths({GRUBBINS_ASSETS_DIR});
    Audio::shared().setBackend(nullptr);
    GoogleAnalytics::setEndpoint("off");
    Random::shared().seed(Random::kDefaultSeed);
    all_character = 1;
    Director& d = Director::shared();
    d.runWithScene(HelloWorld::scene());
    auto frames = [&gl](int n) {
        for (int i = 0; i < n; ++i) gl.frame();
    };
    frames(160);  // the tools have slid in
    auto* wash = dynamic_cast<HelloWorld*>(d.runningScene()->children().front());
    // As the undressing leaves it: the obstacle gone, both clothes in the basket.
    wash->hammer_done = wash->obstacle_cleared = wash->clothes_enabled = 1;
    wash->shirt_removed = wash->trousers_removed = wash->clothes_done = 1;
    wash->scene_mode = HelloWorld::FreePlay;
    for (KivImage* hidden : {wash->obstacle_front, wash->shirt, wash->trousers}) hidden->setVisible(false);
    for (KivImage* mud : {wash->body_mud, wash->lower_mud}) mud->setVisible(true);
    d.queueTouchesBegin({1}, finger(80, 420));
    for (int i = 0; i < 180; ++i) {
        d.queueTouchesMove({1}, finger(380 + static_cast<float>(i % 8) * 20, 720 - static_cast<float>(i % 60) * 9));
        gl.frame();
    }
    d.queueTouchesEnd({1}, finger(450, 400));
    frames(30);
    d.queueTouchesBegin({1}, finger(670, 810));
    frames(1);
    int tick = 0;
    auto shower = [&] {
        d.queueTouchesMove({1}, finger(640 + static_cast<float>(tick++ % 20), 280));
        gl.frame();
    };
    for (int i = 0; i < 150; ++i) shower();  // the drops have started and run
    for (auto _ : state) shower();
    const RenderStats& stats = gl.device->stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["vertices"] = static_cast<double>(stats.vertices);
    d.queueTouchesEnd({1}, finger(640, 280));
    frames(1);
}

BENCHMARK(bodyWashShower)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine
