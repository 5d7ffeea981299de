// What the game pays on its thread for pictures and text: decoding a PNG the
// size of a full-window picture, saving the design scene's snapshot, and
// laying out and rasterizing a label's glyphs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/files.h"
#include "engine/font.h"
#include "engine/image.h"
#include "engine/log.h"

namespace {

// A picture with smooth areas and edges, like the placeholder art.
engine::Image picture(int w, int h) {
    engine::Image image(w, h);
    std::uint8_t* p = image.data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, p += 4) {
            bool inside = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * w / 9;
            p[0] = std::uint8_t(x * 255 / w), p[1] = std::uint8_t(y * 255 / h);
            p[2] = inside ? 220 : 40, p[3] = inside ? 255 : std::uint8_t(128 + x % 64);
        }
    }
    return image;
}

std::string tempFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// state.range(0) x state.range(1): picture size in pixels.
void decodePng(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const std::string path = tempFile("grubbins-bench-decode.png");
    picture(w, h).savePng(path, true);
    const std::string bytes = *engine::FileUtils::shared().getFileData(path);
    for (auto _ : state) {
        engine::Image image;
        benchmark::DoNotOptimize(image.loadPngFromMemory(bytes.data(), bytes.size()));
        image.premultiply();
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(w) * h * 4);
    std::remove(path.c_str());
}
BENCHMARK(decodePng)->Args({320, 480})->Args({640, 960})->Unit(benchmark::kMillisecond);

void saveSnapshot(benchmark::State& state) {
    const engine::Image image = picture(int(state.range(0)), int(state.range(1)));
    const std::string path = tempFile("grubbins-bench-snapshot.png");
    for (auto _ : state) benchmark::DoNotOptimize(image.savePng(path, true));
    std::remove(path.c_str());
}
BENCHMARK(saveSnapshot)->Args({640, 960})->Unit(benchmark::kMillisecond);

// A label of the alert view's size: metrics for every character, bitmaps once.
void labelGlyphs(benchmark::State& state) {
    engine::setStderrLogging(false);  // the fallback line comes once per cold label
    const std::string text = "Are you sure you want to leave? Your kid is still dirty!";
    for (auto _ : state) {
        engine::Font::purgeCache();  // a cold label: face opened, glyphs rendered (and the fallback logged)
        auto font = engine::Font::get("fallback-bench-missing", 24);
        float pen = 0;
        for (char c : text) {
            pen += font->metrics(char32_t(c)).advance;
            benchmark::DoNotOptimize(font->rasterize(char32_t(c)));
        }
        benchmark::DoNotOptimize(pen);
    }
    engine::setStderrLogging(true);
}
BENCHMARK(labelGlyphs)->Unit(benchmark::kMillisecond);

}  // namespace
