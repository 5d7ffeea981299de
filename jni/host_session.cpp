// The host-driven game: configuration, device choice, frames and input.
#include "host_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/texture_cache.h"
#include "engine/log.h"
#include "engine/random.h"
#include "gles2_render_device.h"
#include "host_gl_context.h"
#include "scenes/design/DrawingShelf.h"
#include "shell/AppLaunch.h"

namespace {

// Turns the host's calls into game steps and input. The first rendererInit reads the environment,
// then picks the drawing device, and only then passes the surface size to AppLaunch, so folders,
// seed and device are set before the launch code runs; later calls skip the first two. Each render
// asks frameStep how far to advance and steps the director by that much. Touches and the back key
// go to the director's queue, while pause and resume go to the application, if there is one.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // A string must not be built from a null pointer, so an unset variable reads as empty, and the
    // callers treat both alike.
    return value ? value : "";
}

// The trace file stays open for the process; every line is flushed so that
// nothing is lost when the host ends the process without warning.
void openTrace(const std::string& path) {
    std::FILE* out = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!out) {
        engine::logError("trace: cannot write %s", path.c_str());
        return;
    }
    // The sink holds its own copy of the file pointer, so the file must not be closed while the
    // sink is set. The views need not end in a zero byte, hence the explicit lengths in the
    // format.
    engine::setTraceSink([out](std::string_view kind, std::string_view details) {
        std::fprintf(out, "t=%.3f %.*s %.*s\n", engine::Director::shared().totalTime(), static_cast<int>(kind.size()),
                     kind.data(), static_cast<int>(details.size()), details.data());
        std::fflush(out);
    });
}

// Pairs by index up to the shorter list: three xs and two ys give two points. The ids are passed
// on separately and are not cut to match.
std::vector<engine::Vec2> points(const std::vector<float>& xs, const std::vector<float>& ys) {
    std::vector<engine::Vec2> out;
    const std::size_t n = std::min(xs.size(), ys.size());
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.emplace_back(xs[i], ys[i]);
    return out;
}

}  // namespace

HostSession& HostSession::shared() {
    static HostSession session;
    return session;
}

void HostSession::configureFromEnvironment() {
    configured_ = true;
    // From here on, addImage may return textures whose pixels are still being decoded.
    engine::TextureCache::shared().setDecodingOffThread(true);
    DrawingShelf::shared().setWritingOffThread(true);
    if (const std::string trace = environment("GRUBBINS_TRACE"); !trace.empty()) openTrace(trace);

    if (const std::string assets = environment("GRUBBINS_ASSETS"); !assets.empty()) {
        // The folder is given a closing slash if it lacks one, so "/tmp/art" becomes "/tmp/art/".
        engine::FileUtils::shared().setSearchPaths({assets.back() == '/' ? assets : assets + "/"});
    }
    std::string writable = environment("GRUBBINS_WRITABLE");
    if (writable.empty()) {
        const std::string home = environment("HOME");
        // Without HOME the current folder is used.
        writable = home.empty() ? "." : home + "/.local/share/grubbins";
    }
    std::error_code ignored;
    // The error-code form does not throw, so a folder that cannot be made does not stop the launch
    // here.
    std::filesystem::create_directories(writable, ignored);
    engine::FileUtils::shared().setWritablePath(writable);

    if (const std::string seed = environment("GRUBBINS_SEED"); !seed.empty()) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(seed.c_str(), &end, 10);
        // The whole text must be digits that strtoull consumed: "42" seeds 42, while "12x" stops
        // at the x and only logs a warning.
        if (end && *end == '\0') engine::Random::shared().seed(n);
        else engine::logWarning("GRUBBINS_SEED is not a number: %s", seed.c_str());
    }
    fixedStep_ = environment("GRUBBINS_FAST") == "1";
}

void HostSession::chooseRenderDevice() {
    if (!engine::HostGlContext::contextIsCurrent()) {
        engine::log("jni: no GL context is current; drawing with the null device");
        return;
    }
    auto device = engine::Gles2RenderDevice::create();
    if (!device) {
        engine::logWarning("jni: the GL device could not be made; drawing with the null device");
        return;
    }
    device->setFrameFramebuffer(0);  // the host's surface
    // Ownership is given up here, or the device would be destroyed on return while the director
    // still uses it.
    glDevice_ = device.release();
    engine::Director::shared().setRenderDevice(glDevice_);
}

// The device is chosen only once: if no context was current on the first call, later calls do not
// try again. The step restarts last, so time spent launching is not counted as game time.
void HostSession::rendererInit(int width, int height) {
    if (!configured_) {
        configureFromEnvironment();
        chooseRenderDevice();
    }
    AppLaunch::onRendererInit(width, height);
    step_.restart();
}

double HostSession::frameStep(double now) {
    const double interval = engine::Director::shared().animationInterval();
    // Returns before the clock value is used, so fixed runs do not depend on real time.
    if (fixedStep_) return interval;
    return step_.next(now, interval);
}

void HostSession::render() {
    engine::Director::shared().stepFrame(static_cast<float>(frameStep(engine::Clock::realSeconds())));
}

void HostSession::pause() {
    if (engine::Application* app = engine::Application::shared()) app->onEnterBackground();
}

void HostSession::resume() {
    // Without an application there is nobody to tell, but the step is restarted either way.
    if (engine::Application* app = engine::Application::shared()) app->onEnterForeground();
    step_.restart();  // the time away is not game time
}

void HostSession::touchesBegin(int id, float x, float y) {
    engine::Director::shared().queueTouchesBegin({id}, {engine::Vec2(x, y)});
}

void HostSession::touchesMove(const std::vector<int>& ids, const std::vector<float>& xs,
                              const std::vector<float>& ys) {
    engine::Director::shared().queueTouchesMove(ids, points(xs, ys));
}

void HostSession::touchesEnd(int id, float x, float y) {
    engine::Director::shared().queueTouchesEnd({id}, {engine::Vec2(x, y)});
}

void HostSession::touchesCancel(const std::vector<int>& ids, const std::vector<float>& xs,
                                const std::vector<float>& ys) {
    engine::Director::shared().queueTouchesCancel(ids, points(xs, ys));
}

// The key is only queued here; the result tells the host whether the game took it.
bool HostSession::keyDown(int keyCode) {
    if (keyCode != kBackKey) return false;
    engine::Director::shared().queueBackKey();
    return true;
}
