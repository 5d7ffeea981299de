// A field of N sprites showing K different pictures with wide transparent
// margins (sprite_field.h), loaded from files through the texture cache as the game loads its
// pictures, drifting every frame: frame time and GL draw calls, with atlas
// pages and trimming on (the game's way) and off (one texture per picture,
// whole quads). Frame 640 x 960, design space 320 x 480, llvmpipe off screen.
// spriteFieldCapacity finds the largest N whose median frame stays within
// 16.7 ms (the figure to set beside other engines drawing the same field).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "engine/view.h"
#include "gl_director.h"
#include "sprite_field.h"

namespace engine {
namespace {

// The field's pictures as files on the search path, for as long as it lives;
// packing and trimming as the game has them (or both off).
class FieldFiles {
public:
    FieldFiles(int pictures, bool packed)
        : dir_(std::filesystem::temp_directory_path() / ("grubbins-field-" + std::to_string(::getpid()))),
          saved_(FileUtils::shared().searchPaths()) {
        std::filesystem::create_directories(dir_);
        FileUtils::shared().setSearchPaths({dir_.string() + "/"});
        TextureCache::shared().setPacking(packed);
        TextureCache::shared().setTrimming(packed);
        names_ = bench::writeFieldPictures(dir_, pictures);
    }
    ~FieldFiles() {
        Director::shared().reset();
        TextureCache::shared().setPacking(true);
        TextureCache::shared().setTrimming(true);
        FileUtils::shared().setSearchPaths(saved_);
        std::filesystem::remove_all(dir_);
    }
    FieldFiles(const FieldFiles&) = delete;
    FieldFiles& operator=(const FieldFiles&) = delete;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::filesystem::path dir_;
    std::vector<std::string> saved_;
    std::vector<std::string> names_;
};

// state.range(0): sprites; range(1): pictures; range(2): 1 packed and trimmed, 0 plain.
void spriteField(benchmark::State& state) {
    bench::GlDirector gl;
    if (!gl.device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    const FieldFiles files(static_cast<int>(state.range(1)), state.range(2) != 0);
    const std::vector<std::string>& pictures = files.names();
    Director& d = Director::shared();

    Scene* scene = Scene::create();
    scene->addChild(makeAutoreleased<bench::FieldLayer>(static_cast<int>(state.range(0)), pictures));
    d.runWithScene(scene);
    gl.frame();
    for (auto _ : state) gl.frame();
    state.counters["draw_calls"] = static_cast<double>(gl.device->stats().drawCalls);
    state.counters["texture_binds"] = static_cast<double>(gl.device->stats().textureBinds);
}

// Median wall time of a frame of the field at its present size, in ms.
double medianFrameMs(bench::GlDirector& gl) {
    for (int i = 0; i < 10; ++i) gl.frame();  // settle: pictures uploaded, caches warm
    std::vector<double> times;
    for (int i = 0; i < 60; ++i) {
        const auto start = std::chrono::steady_clock::now();
        gl.frame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 30, times.end());
    return times[30];
}

// state.range(0): pictures; range(1): 1 packed and trimmed, 0 plain. Doubles
// N until a frame takes longer than 16.7 ms, then halves the gap to 1 %.
void spriteFieldCapacity(benchmark::State& state) {
    constexpr double kBudgetMs = 1000.0 / 60;
    bench::GlDirector gl;
    if (!gl.device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    const FieldFiles files(static_cast<int>(state.range(0)), state.range(1) != 0);
    auto* field = makeAutoreleased<bench::FieldLayer>(0, files.names());
    Scene* scene = Scene::create();
    scene->addChild(field);
    Director::shared().runWithScene(scene);
    auto fits = [&](int count) {
        field->resize(count);
        return medianFrameMs(gl) <= kBudgetMs;
    };
    int held = 0, over = 0;
    for (auto _ : state) {
        held = 0;
        over = 1000;
        while (fits(over)) {
            held = over;
            over *= 2;
        }
        while (over - held > std::max(1, held / 100)) {
            const int mid = (held + over) / 2;
            (fits(mid) ? held : over) = mid;
        }
    }
    field->resize(held);
    state.counters["largest_n"] = held;
    state.counters["frame_ms_at_n"] = medianFrameMs(gl);
    state.counters["draw_calls"] = static_cast<double>(gl.device->stats().drawCalls);
}

BENCHMARK(spriteField)
    ->ArgsProduct({{1000, 5000, 20000}, {1, 100}, {1, 0}})
    ->ArgNames({"sprites", "pictures", "atlas"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(spriteFieldCapacity)
    ->ArgsProduct({{100}, {1, 0}})
    ->ArgNames({"pictures", "atlas"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace engine
