// One 1/60 s frame of a particle system holding about N live particles: the
// update alone (gravity and radius mode), and the update with the draw into
// the null device through the renderer. Counters give the particles alive.
#include <benchmark/benchmark.h>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "null_render_device.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// About n alive once settled: n / 2 a second, each living 2 s (1.5 to 2.5).
engine::ParticleDefinition busy(int n, engine::ParticleDefinition::Mode mode) {
    // Fields for both modes are filled in, so the gravity and radius runs get the same definition
    // and differ in the mode alone.
    engine::ParticleDefinition d;
    d.mode = mode;
    // The cap equals the expected steady count: for n = 1000, 500 born a second times a mean life
    // of 2 s is 1000. Changing the rate or the life without the other moves the live count away
    // from n.
    d.maxParticles = n;
    d.emissionRate = static_cast<float>(n) / 2;
    d.life = 2;
    d.lifeVariance = 0.5f;
    d.angleVariance = 180;
    d.speed = 200;
    d.speedVariance = 50;
    d.gravity = {0, -300};
    d.radialAccel = 20;
    d.tangentialAccel = 40;
    d.startSize = 30;
    d.startSizeVariance = 10;
    d.endSize = 5;
    d.startSpin = 0;
    d.endSpin = 360;
    d.startColor = {1, 0.8f, 0.2f, 1};
    d.startColorVariance = {0, 0.2f, 0.2f, 0};
    d.endColor = {1, 1, 1, 0};
    d.startRadius = 200;
    d.endRadius = 20;
    d.rotatePerSecond = 180;
    d.positionVariance = {40, 10};
    return d;
}

// 180 steps of 1/60 s make 3 s, longer than the longest life of 2.5 s, so the first particles have
// died and births balance deaths before timing starts.
void settle(engine::ParticleSystem* system) {
    for (int i = 0; i < 180; ++i) system->update(kFrame);
}

void update(benchmark::State& state, engine::ParticleDefinition::Mode mode) {
    engine::setStderrLogging(false);
    // A fixed seed, set before the system is built and settled, gives repeated runs the same
    // random sequence.
    engine::Random::shared().seed(1);
    engine::RefPtr<engine::ParticleSystem> system(
        engine::ParticleSystem::createWithDefinition(busy(static_cast<int>(state.range(0)), mode)));
    settle(system.get());
    for (auto _ : state) system->update(kFrame);
    state.counters["alive"] = static_cast<double>(system->particleCount());
    // The count left after the last frame stands for every timed frame: 1000 alive over 6000
    // frames counts as 6 million updates, which kIsRate divides by the elapsed time.
    state.counters["particles_per_s"] = benchmark::Counter(
        static_cast<double>(system->particleCount()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void gravityUpdate(benchmark::State& state) { update(state, engine::ParticleDefinition::Mode::Gravity); }
void radiusUpdate(benchmark::State& state) { update(state, engine::ParticleDefinition::Mode::Radius); }

void updateAndDraw(benchmark::State& state) {
    engine::setStderrLogging(false);
    engine::Director& director = engine::Director::shared();
    director.reset();
    engine::Random::shared().seed(1);
    engine::Image picture(16, 16);
    for (std::size_t i = 0; i < picture.pixels().size(); ++i) picture.pixels()[i] = 200;
    engine::RefPtr<engine::Texture2D> texture(engine::Texture2D::createWithImage(picture));
    engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::createWithDefinition(
        busy(static_cast<int>(state.range(0)), engine::ParticleDefinition::Mode::Gravity)));
    system->setTexture(texture.get());
    settle(system.get());
    // The renderer is driven directly instead of through stepFrame, so no scene, input or timer
    // work enters the measurement.
    engine::Renderer& renderer = director.renderer();
    for (auto _ : state) {
        system->update(kFrame);
        renderer.beginFrame(320, 480, engine::Mat4::identity());
        system->visit(renderer, engine::Mat4::identity());
        renderer.endFrame();
    }
    state.counters["alive"] = static_cast<double>(system->particleCount());
    state.counters["draw_calls"] = static_cast<double>(director.nullDevice().stats().drawCalls);
    // Both references are dropped by hand because the locals would otherwise hold the system and
    // its texture until after the director's reset.
    system.reset();
    texture.reset();
    director.reset();
}

}  // namespace

// Each Arg is the n given to busy, a tenfold step apart, to show how the cost grows with the live
// count.
BENCHMARK(gravityUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(radiusUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(updateAndDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
