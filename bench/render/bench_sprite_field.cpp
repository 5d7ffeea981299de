// A field of N sprites showing K different pictures with wide transparent
// margins, loaded from files through the texture cache as the game loads its
// pictures, drifting every frame: frame time and GL draw calls, with atlas
// pages and trimming on (the game's way) and off (one texture per picture,
// whole quads). Frame 640 x 960, design space 320 x 480, llvmpipe off screen.
// spriteFieldCapacity finds the largest N whose median frame stays within
// 16.7 ms (the figure to set beside other engines drawing the same field).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    Field(int count, const std::vector<std::string>& pictures) : pictures_(pictures) {
        resize(count);
        scheduleUpdate();
    }
    void resize(int count) {
        while (static_cast<int>(children().size()) > count) removeChild(children().back());
        for (int i = static_cast<int>(children().size()); i < count; ++i)
            addChild(Sprite::create(pictures_[static_cast<std::size_t>(i) % pictures_.size()]));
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
    std::vector<std::string> pictures_;
    float time_ = 0;
};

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
        names_ = writePictures(dir_, pictures);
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
    scene->addChild(makeAutoreleased<Field>(static_cast<int>(state.range(0)), pictures));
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
    auto* field = makeAutoreleased<Field>(0, files.names());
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
