// One frame step (input, timers, actions, node visit and batching, pool drain)
// for a scene of N sprites of one texture, each running its own endless action,
// on the null device. Counters give draw calls and vertices per frame.
#include <benchmark/benchmark.h>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/move.h"
#include "engine/repeat_forever.h"
#include "engine/rotate.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/spawn.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "null_render_device.h"

namespace {

engine::Scene* buildScene(int sprites) {
    engine::Image picture(16, 16);
    for (std::size_t i = 0; i < picture.pixels().size(); ++i) picture.pixels()[i] = 200;
    engine::Texture2D* texture = engine::Texture2D::createWithImage(picture);
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < sprites; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture);
        s->setPosition(static_cast<float>(i % 40) * 8, static_cast<float>(i / 40 % 60) * 8);
        const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
        auto* wander = engine::Sequence::create(engine::Move::createBy(d, {12, 6}), engine::Move::createBy(d, {-12, -6}));
        auto* spin = engine::Rotate::createBy(2 * d, 360);
        s->runAction(engine::RepeatForever::create(engine::Spawn::create(wander, spin)));
        scene->addChild(s);
    }
    return scene;
}

void frameStep(benchmark::State& state) {
    engine::setStderrLogging(false);
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.runWithScene(buildScene(static_cast<int>(state.range(0))));
    director.stepFrame(1.0f / 60);  // the scene enters
    for (auto _ : state) director.stepFrame(1.0f / 60);
    const engine::RenderStats& stats = director.nullDevice().stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["vertices"] = static_cast<double>(stats.vertices);
    state.counters["sprites_per_s"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    director.reset();
}

}  // namespace

BENCHMARK(frameStep)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
