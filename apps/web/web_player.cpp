// Wiring the engine for the page and stepping its frames.
#include "web_player.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/random.h"
#include "gles2_render_device.h"
#include "html5_gl_context.h"
#include "shell/AppLaunch.h"
#include "shell/GameApp.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "start_scene.h"
#include "trace_writer.h"
#include "web_audio_backend.h"

namespace {

// One console call per log line, at the line's level, so that the browser's
// console filters them as it filters its own.
EM_JS(void, grubbins_console, (int level, const char* text), {
    const line = UTF8ToString(text);
    if (level >= 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.log(line);
});

// The page shows why the game cannot run instead of a black canvas.
EM_JS(void, grubbins_show_failure, (const char* text), {
    if (typeof grubbinsPage !== "undefined") grubbinsPage.showFailure(UTF8ToString(text));
});

// For the page and its tests: the first frame is on screen.
EM_JS(void, grubbins_first_frame, (), {
    if (typeof grubbinsPage !== "undefined") grubbinsPage.firstFrame();
});

// For the page and its benchmarks: milliseconds the game's own work took in a frame.
EM_JS(void, grubbins_frame_done, (double ms), {
    if (typeof grubbinsPage !== "undefined") grubbinsPage.frameDone(ms);
});

// An analytics endpoint is taken from the address only when it is on the
// page's own site: a link must not make a child's browser report to anyone else.
EM_JS(int, grubbins_same_origin, (const char* url), {
    try {
        return new URL(UTF8ToString(url), location.href).origin === location.origin ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, grubbins_absolute_url, (const char* url), {
    const absolute = new URL(UTF8ToString(url), location.href).href;
    const size = lengthBytesUTF8(absolute) + 1;
    const out = _malloc(size);
    stringToUTF8(absolute, out, size);
    return out;
});

// The frame the page chose for its screen (page_setup.js); 0 when it chose none.
EM_JS(int, grubbins_page_frame_width, (), {
    return typeof grubbinsPage !== "undefined" && grubbinsPage.frame ? grubbinsPage.frame.width : 0;
});
EM_JS(int, grubbins_page_frame_height, (), {
    return typeof grubbinsPage !== "undefined" && grubbinsPage.frame ? grubbinsPage.frame.height : 0;
});

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebPlayer*>(self)->setHidden(event->hidden);
    return false;
}

}  // namespace

WebPlayer::WebPlayer(WebOptions options) : options_(std::move(options)) {}

WebPlayer::~WebPlayer() {
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    input_.detach();
    engine::Director& director = engine::Director::shared();
    director.reset();
    if (device_) director.setRenderDevice(nullptr);
    engine::Audio::shared().setBackend(nullptr);
    engine::setTraceSink(nullptr);
    if (logSink_) engine::removeLogSink(logSink_);
}

void WebPlayer::configureLog() {
    engine::setStderrLogging(false);
    // With the trace on, log lines reach the console as its "log" events.
    const bool traced = options_.trace;
    logSink_ = engine::addLogSink([traced](engine::LogLevel level, std::string_view text) {
        if (traced && level == engine::LogLevel::Info) return;
        const std::string line(text);
        grubbins_console(static_cast<int>(level), line.c_str());
    });
    if (!traced) return;
    // The trace as the players write it, one console line each: "trace t=S KIND DETAILS".
    engine::setTraceSink([](std::string_view kind, std::string_view details) {
        std::string line = "trace " + TraceWriter::formatLine(engine::Director::shared().totalTime(), kind, details);
        line.pop_back();  // the console ends the line itself
        grubbins_console(0, line.c_str());
    });
}

void WebPlayer::configureFiles() {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setSearchPaths({kArtFolder, kAssetsFolder});
    // The page mounted it and filled it from the browser's storage before the game started.
    files.setWritablePath(kWritableFolder);
    engine::log("web: assets %s, writable folder %s", kAssetsFolder, files.writablePath().c_str());
    if (options_.seed) engine::Random::shared().seed(*options_.seed);

    if (!options_.analytics.empty() && !grubbins_same_origin(options_.analytics.c_str())) {
        engine::logWarning("web: analytics=%s is not on this site; no hits are sent", options_.analytics.c_str());
        options_.analytics.clear();
    }
    if (options_.analytics.empty()) {
        GoogleAnalytics::setEndpoint(std::string("off"));
    } else {
        char* absolute = grubbins_absolute_url(options_.analytics.c_str());
        GoogleAnalytics::setEndpoint(std::string(absolute));
        std::free(absolute);
    }
    engine::log("web: analytics %s", GoogleAnalytics::endpoint().c_str());
}

void WebPlayer::configureAudio() {
    audio_ = engine::audio::WebAudioBackend::create();
    if (!audio_) {
        engine::logWarning("web: no Web Audio in this browser; playing on silently");
        engine::Audio::shared().setBackend(nullptr);
        return;
    }
    engine::Audio::shared().setBackend(audio_.get());
}

bool WebPlayer::configureRenderer() {
    int width = grubbins_page_frame_width(), height = grubbins_page_frame_height();
    if (width <= 0 || height <= 0) {
        width = WebOptions::kFrameWidth;
        height = WebOptions::kFrameHeight;
    }
    context_ = engine::Html5GlContext::create(kCanvas, width, height, [this] { contextRestored(); });
    if (!context_) return false;
    device_ = engine::Gles2RenderDevice::create();
    if (!device_) return false;
    device_->setFrameFramebuffer(context_->frameFramebuffer());
    // Every look for GL errors waits for the browser's GPU process: one look
    // every two seconds keeps the page's thread from waiting every frame.
    device_->setErrorCheckInterval(kErrorCheckFrames);
    engine::Director::shared().setRenderDevice(device_.get());
    return true;
}

bool WebPlayer::start() {
    configureLog();
    configureFiles();
    configureAudio();
    if (!configureRenderer()) {
        const char* why = "This browser cannot show the game: it gives no WebGL.";
        engine::logError("web: %s", why);
        grubbins_show_failure(why);
        return false;
    }
    engine::log("web: frame %dx%d, renderer %s", context_->frameWidth(), context_->frameHeight(),
                engine::Director::shared().renderDevice()->name());
    AppLaunch::onRendererInit(context_->frameWidth(), context_->frameHeight());
    GameApp* app = AppLaunch::app();
    if (!app || !app->run()) {
        grubbins_show_failure("The game did not start.");
        return false;
    }
    if (options_.kid != 0) all_character = options_.kid;
    if (!options_.scene.empty()) engine::Director::shared().replaceScene(createStartScene(options_.scene));

    const engine::Size frame(static_cast<float>(context_->frameWidth()), static_cast<float>(context_->frameHeight()));
    input_.attach(kCanvas, frame);
    emscripten_set_visibilitychange_callback(this, false, &onVisibility);
    return true;
}

void WebPlayer::frame(double now) {
    if (background_ || context_->lost()) {
        step_.restart();
        return;
    }
    engine::Director& director = engine::Director::shared();
    director.stepFrame(step_.next(now, director.animationInterval()));
    grubbins_frame_done((engine::Clock::realSeconds() - now) * 1000);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        grubbins_first_frame();
    }
}

void WebPlayer::setHidden(bool hidden) {
    hidden_ = hidden;
    followPage();
}

void WebPlayer::setTurned(bool turned) {
    turned_ = turned;
    followPage();
}

void WebPlayer::followPage() {
    if (hidden_ || turned_) enterBackground();
    else enterForeground();
}

void WebPlayer::enterBackground() {
    if (background_) return;
    background_ = true;
    engine::traceEvent("app", "background");
    input_.forget();
    if (engine::Application* app = engine::Application::shared()) app->onEnterBackground();
}

void WebPlayer::enterForeground() {
    if (!background_) return;
    background_ = false;
    engine::traceEvent("app", "foreground");
    step_.restart();  // the time away is not game time
    if (engine::Application* app = engine::Application::shared()) app->onEnterForeground();
}

void WebPlayer::contextRestored() {
    // Every GL object went with the old context: the device rebuilds its own
    // and the game uploads its pictures again, as after a phone's new surface.
    AppLaunch::onRendererInit(context_->frameWidth(), context_->frameHeight());
    step_.restart();
}
