// A field of N sprites showing K different pictures with wide transparent
// margins, loaded from files through the texture cache as the game loads its
// pictures, drifting every frame: frame time and GL draw calls, with atlas
// pages and trimming on (the game's way) and off (one texture per picture,
// whole quads). Frame 640 x 960, design space 320 x 480, llvmpipe off screen.
#include <benchmark/benchmark.h>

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

// state.range(0): sprites; range(1): pictures; range(2): 1 packed and trimmed, 0 plain.
void spriteField(benchmark::State& state) {
    bench::GlDirector gl;
    if (!gl.device) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    Director& d = Director::shared();

    const auto dir = std::filesystem::temp_directory_path() / ("grubbins-field-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::string> saved = FileUtils::shared().searchPaths();
    FileUtils::shared().setSearchPaths({dir.string() + "/"});
    const bool packed = state.range(2) != 0;
    TextureCache::shared().setPacking(packed);
    TextureCache::shared().setTrimming(packed);
    const std::vector<std::string> pictures = bench::writeFieldPictures(dir, static_cast<int>(state.range(1)));

    Scene* scene = Scene::create();
    scene->addChild(makeAutoreleased<bench::FieldLayer>(static_cast<int>(state.range(0)), pictures));
    d.runWithScene(scene);
    gl.frame();
    for (auto _ : state) gl.frame();
    state.counters["draw_calls"] = static_cast<double>(gl.device->stats().drawCalls);
    state.counters["texture_binds"] = static_cast<double>(gl.device->stats().textureBinds);

    d.reset();
    TextureCache::shared().setPacking(true);
    TextureCache::shared().setTrimming(true);
    FileUtils::shared().setSearchPaths(saved);
    std::filesystem::remove_all(dir);
}

BENCHMARK(spriteField)
    ->ArgsProduct({{1000, 5000, 20000}, {1, 100}, {1, 0}})
    ->ArgNames({"sprites", "pictures", "atlas"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace engine
