// A field of N sprites showing K different pictures with wide transparent
// margins, loaded from files through the texture cache as the game loads its
// pictures, drifting every frame: frame time and GL draw calls, with atlas
// pages and trimming on (the game's way) and off (one texture per picture,
// whole quads). Frame 640 x 960, design space 320 x 480, llvmpipe off screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/view.h"
#include "gl_director.h"

namespace engine {
namespace {

// K pictures of 48 x 48 pixels: a coloured disc of radius 12 in the middle,
// the rest transparent (three quarters of the quad is margin).
std::vector<std::string> writePictures(const std::filesystem::path& dir, int count) {
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        Image image(48, 48);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const float dx = static_cast<float>(x) - 23.5f, dy = static_cast<float>(y) - 23.5f;
                if (dx * dx + dy * dy > 144) continue;
                std::uint8_t* p = image.data() + (y * 48 + x) * 4;
                p[0] = static_cast<std::uint8_t>(37 * k);
                p[1] = static_cast<std::uint8_t>(200 - 11 * k);
                p[2] = static_cast<std::uint8_t>(90 + 3 * k);
                p[3] = 255;
            }
        }
        names.push_back("field_" + std::to_string(k) + ".png");
        image.savePng((dir / names.back()).string(), true);
    }
    return names;
}

class Field : public Layer {
public:
    Field(int count, const std::vector<std::string>& pictures) {
        for (int i = 0; i < count; ++i) addChild(Sprite::create(pictures[static_cast<std::size_t>(i) % pictures.size()]));
        scheduleUpdate();
    }
    void update(float dt) override {
        time_ += dt;
        const auto& list = children();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const float k = static_cast<float>(i);
            list[i]->setPosition(std::fmod(k * 7.3f + time_ * 60, 320.0f), std::fmod(k * 3.1f + time_ * 40, 480.0f));
        }
    }

private:
    float time_ = 0;
};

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
    const std::vector<std::string> pictures = writePictures(dir, static_cast<int>(state.range(1)));

    Scene* scene = Scene::create();
    scene->addChild(makeAutoreleased<Field>(static_cast<int>(state.range(0)), pictures));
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
