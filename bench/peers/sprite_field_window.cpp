// The engine's sprite field (render_bench's spriteField with 100 pictures)
// drawn in a real window, so that it can be measured beside another engine's
// program drawing the same field in a window of the same X server.
//
//   sprite_field_window --sprites N [--pictures K] [--warmup W] [--frames F] [--shot FILE]
//
// An SDL2 window of 640 x 960 with an OpenGL ES 2 context through EGL, no
// vsync; the game's view (design size 320 x 480, exact fit) draws straight
// into the window's framebuffer, as the other program draws into its own. The
// texture cache packs and trims as in the game. Each frame steps the director
// by 1/60 s and swaps (which waits for llvmpipe); its wall time covers the
// event pump, the update, the draw and the swap. Prints, on standard output:
//   renderer TEXT        the GL renderer, the window's alpha and depth bits
//   fill X               full frames shaded a frame (one warm-up frame counted)
//   draw_calls N         GL draw calls a frame
//   cpu_ms X             process CPU milliseconds a measured frame (llvmpipe's threads included)
//   frame_ms X           one line per measured frame
// --shot draws one more frame after the measured ones and writes it as a PNG.
// Exit status 1 with the reason on standard error when no window can be made.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "gl_director.h"
#include "gles2_render_device.h"
#include "sdl_window_context.h"
#include "sprite_field.h"

namespace {

using engine::bench::kFrameHeight;
using engine::bench::kFrameWidth;

struct Options {
    int sprites = 1000;
    int pictures = 100;
    int warmup = 60;
    int frames = 300;
    std::string shot;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--shot")) {
            o.shot = argv[i + 1];
            continue;
        }
        const int value = std::atoi(argv[i + 1]);
        if (value <= 0) return false;
        if (!std::strcmp(argv[i], "--sprites")) o.sprites = value;
        else if (!std::strcmp(argv[i], "--pictures")) o.pictures = value;
        else if (!std::strcmp(argv[i], "--warmup")) o.warmup = value;
        else if (!std::strcmp(argv[i], "--frames")) o.frames = value;
        else return false;
    }
    return argc % 2 == 1;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// False when the window was closed.
bool pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) return false;
    return true;
}

// Draws a frame and writes it before it is swapped.
bool writeShot(engine::Gles2RenderDevice& device, const std::string& path) {
    engine::Director::shared().stepFrame(1.0 / 60);
    engine::Image frame(kFrameWidth, kFrameHeight);
    if (!device.readPixels(0, 0, kFrameWidth, kFrameHeight, frame.data())) return false;
    frame.flipVertically();
    return frame.savePng(path, false);
}

int run(const Options& o, const std::filesystem::path& dir) {
    using namespace engine;
    auto context = SdlWindowContext::create("sprite field", kFrameWidth, kFrameHeight, false);
    if (!context) {
        std::fprintf(stderr, "sprite_field_window: no window with an OpenGL ES 2 context\n");
        return 1;
    }
    context->setVSync(false);
    auto device = Gles2RenderDevice::create();
    if (!device) {
        std::fprintf(stderr, "sprite_field_window: the OpenGL ES 2 device did not start\n");
        return 1;
    }
    bench::drawDesignFrame(*device, context->frameFramebuffer());
    Director& d = Director::shared();

    FileUtils::shared().setSearchPaths({dir.string() + "/"});
    const std::vector<std::string> pictures = bench::writeFieldPictures(dir, o.pictures);
    Scene* scene = Scene::create();
    scene->addChild(makeAutoreleased<bench::FieldLayer>(o.sprites, pictures));
    d.runWithScene(scene);

    GLint alphaBits = 0, depthBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    std::printf("renderer %s, alpha %d, depth %d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), alphaBits,
                depthBits);
    for (int i = 0; i < o.warmup; ++i) {
        if (!pumpEvents()) return 1;
        device->setFillCounting(i == o.warmup - 1);
        d.stepFrame(1.0 / 60);
        context->present();
    }
    std::printf("fill %.3f\n", device->stats().shadedPixels / (kFrameWidth * kFrameHeight));
    std::printf("draw_calls %zu\n", device->stats().drawCalls);
    device->setFillCounting(false);

    std::vector<double> frameMs;
    const double cpuStart = cpuSeconds();
    for (int i = 0; i < o.frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!pumpEvents()) return 1;
        d.stepFrame(1.0 / 60);
        context->present();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("cpu_ms %.3f\n", (cpuSeconds() - cpuStart) * 1000 / o.frames);
    for (double ms : frameMs) std::printf("frame_ms %.3f\n", ms);
    if (!o.shot.empty() && !writeShot(*device, o.shot)) {
        std::fprintf(stderr, "sprite_field_window: cannot write %s\n", o.shot.c_str());
        return 1;
    }

    d.reset();
    device.reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: sprite_field_window --sprites N [--pictures K] [--warmup W] [--frames F] [--shot FILE]\n");
        return 2;
    }
    const auto dir = std::filesystem::temp_directory_path() / ("grubbins-field-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const int status = run(options, dir);
    std::filesystem::remove_all(dir);
    return status;
}
