// Wiring the engine for a run, launching the game and stepping its frames.
#include "game_session.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "console_log.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render_device.h"
#include "engine/screenshot.h"
#include "engine/texture_cache.h"
#include "log_capture.h"
#include "scenes/design/DrawingShelf.h"
#include "mixer_audio_backend.h"
#include "engine/scene.h"
#include "shell/AppLaunch.h"
#include "shell/GameApp.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "start_scene.h"
#include "trace_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr double kTimeEpsilon = 1e-6;
// How long an exit waits for answers to requests still in flight (analytics
// hits), in real seconds.
constexpr double kExitWaitSeconds = 2.0;
// How long an exit waits for drawings still being written, in real seconds: a
// few picture writes on a slow disk. One cut off leaves the previous file whole.
constexpr double kDrawingsWaitSeconds = 5.0;

}  // namespace

GameSession::GameSession(Options options, PlayerPaths paths, std::vector<ScriptCommand> script, bool endWithScript)
    : options_(std::move(options)),
      paths_(std::move(paths)),
      endWithScript_(endWithScript),
      hasScript_(!options_.script.empty()),
      runner_(std::move(script), ScriptRunner::Hooks{[this] { enterBackground(); }, [this] { enterForeground(); }}) {}

GameSession::~GameSession() {
    settleRequests();
    engine::Director& director = engine::Director::shared();
    // The game ends with the run: its scenes, actions, handlers and cached
    // pictures are released while the device, the sound and the trace are
    // still there to see it, rather than dropped unreleased at exit.
    director.reset();
    // Leaving the design scene above kept its picture; let it reach the disk.
    settleDrawings();
    engine::TextureCache::shared().setPixelsUnseen(false);
    // Pictures made on the device turn stale with it and free nothing later.
    if (deviceAttached_) director.setRenderDevice(nullptr);
    engine::Audio::shared().setBackend(nullptr);
    audio_.reset();
    engine::setTraceSink(nullptr);
    trace_.reset();
    GoogleAnalytics::setEndpoint(std::nullopt);
}

void GameSession::settleRequests() {
    engine::HttpClient& http = engine::HttpClient::shared();
    if (http.pendingCount() == 0) return;
    // A hit sent in the last frames would otherwise be cut off by the exit.
    const std::size_t dropped = http.settle(kExitWaitSeconds);
    if (dropped > 0)
        ConsoleLog::say("%zu HTTP request%s dropped at exit: no answer within %.0f s", dropped,
                        dropped == 1 ? "" : "s", kExitWaitSeconds);
}

void GameSession::settleDrawings() {
    const std::size_t left = DrawingShelf::shared().settle(kDrawingsWaitSeconds);
    if (left > 0)
        ConsoleLog::say("%zu drawing%s not written at exit: the disk took longer than %.0f s", left,
                        left == 1 ? "" : "s", kDrawingsWaitSeconds);
}

bool GameSession::fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool GameSession::configure() {
    if (!options_.stats.empty() && !stats_.open(options_.stats)) return fail(stats_.error());
    return configureTrace() && configureFiles() && configureAudio();
}

void GameSession::recordFrame(double presentMs) {
    if (lastStepDrawn_) stats_.record(frames_, runTime_, presentMs);
}

bool GameSession::statsFailed() {
    if (stats_.ok()) return false;
    error_ = stats_.error();
    return true;
}

bool GameSession::configureTrace() {
    if (options_.trace.empty()) return true;
    std::string reason;
    trace_ = TraceWriter::open(options_.trace, &reason);
    if (!trace_) return fail(reason);
    TraceWriter* trace = trace_.get();
    engine::setTraceSink([trace](std::string_view kind, std::string_view details) { trace->write(kind, details); });
    return true;
}

bool GameSession::configureFiles() {
    engine::FileUtils& files = engine::FileUtils::shared();
    std::error_code error;
    if (!fs::is_directory(paths_.assets, error)) {
        ConsoleLog::say("no assets in %s (build the assets or give --assets DIR); every missing picture and sound "
                        "is logged by name",
                        paths_.assets.c_str());
    }
    files.setSearchPaths({paths_.art, paths_.assets});
    engine::log("player: art %s%s, assets %s", paths_.art.c_str(),
                fs::is_directory(paths_.art, error) ? "" : " (none there)", paths_.assets.c_str());

    fs::create_directories(paths_.writable, error);
    if (error || !fs::is_directory(paths_.writable))
        return fail("cannot create the writable folder " + paths_.writable + ": " +
                    (error ? error.message() : std::string("not a folder")));
    files.setWritablePath(paths_.writable);
    engine::log("player: writable folder %s", files.writablePath().c_str());
    // Scenes name their pictures while they are built; decoding them on
    // worker threads keeps that frame short.
    engine::TextureCache::shared().setDecodingOffThread(true);
    // A kept drawing is encoded and written beside the game, not in its frame.
    DrawingShelf::shared().setWritingOffThread(true);

    engine::Random::shared().seed(options_.seed);
    // A children's game on a desktop sends nothing unless the flag or the
    // environment names an endpoint (the game's own default is for its host).
    GoogleAnalytics::setEndpoint(options_.analyticsEndpoint(std::getenv(GoogleAnalytics::kEndpointVariable)));
    engine::log("player: analytics %s", GoogleAnalytics::endpoint().c_str());
    return true;
}

bool GameSession::configureAudio() {
    const std::string output = options_.audioOutput();
    if (output == "null") {
        engine::Audio::shared().setBackend(nullptr);
        engine::log("player: audio null");
        return true;
    }
    // The backend's own error line is held back: the player says it once, its way.
    LogCapture capture;
    std::string reason;
    std::unique_ptr<engine::audio::MixerAudioBackend> backend =
        engine::audio::MixerAudioBackend::create(output, &reason);
    if (!backend) {
        if (reason.empty()) reason = capture.lastLine("the output does not open");
        if (options_.audioExplicit()) return fail("--audio " + output + ": " + reason);
        ConsoleLog::say("%s; playing on silently", reason.c_str());
        engine::Audio::shared().setBackend(nullptr);
        return true;
    }
    engine::log("player: audio %s", backend->name());
    audio_ = std::move(backend);
    engine::Audio::shared().setBackend(audio_.get());
    return true;
}

bool GameSession::launch(engine::RenderDevice* device, int frameWidth, int frameHeight) {
    engine::Director& director = engine::Director::shared();
    director.setRenderDevice(device);
    deviceAttached_ = device != nullptr;
    if (stats_.isOpen()) director.renderDevice()->setFillCounting(true);
    // Nothing the null device is given is ever seen; the statistics still
    // count the draws of trimmed pictures as the GL renderer would make them.
    engine::TextureCache::shared().setPixelsUnseen(options_.renderer == RendererKind::Null && !stats_.isOpen());
    engine::log("player: frame %dx%d, renderer %s, seed %llu", frameWidth, frameHeight,
                director.renderDevice()->name(), static_cast<unsigned long long>(options_.seed));
    AppLaunch::onRendererInit(frameWidth, frameHeight);
    GameApp* app = AppLaunch::app();
    if (!app || !app->run()) return fail("the game did not start (its launch failed)");
    if (options_.kid != 0) all_character = options_.kid;
    if (!options_.scene.empty()) director.replaceScene(createStartScene(options_.scene));
    return true;
}

void GameSession::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    engine::traceEvent("app", "background");
    if (engine::Application* app = engine::Application::shared()) app->onEnterBackground();
}

void GameSession::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    engine::traceEvent("app", "foreground");
    if (engine::Application* app = engine::Application::shared()) app->onEnterForeground();
}

bool GameSession::step(double dt) {
    engine::Director& director = engine::Director::shared();
    // Events of this frame, the script's own included, carry its time.
    if (trace_) trace_->setTime(runTime_ + dt);
    runner_.beforeFrame(runTime_, director.frameSize());
    // In the background the director lets no time pass, but the run goes on:
    // the sound output (silent then, everything paused) keeps in step with it.
    const bool background = !director.isAnimating();
    // The null device shows nothing: its frames are drawn only for a
    // screenshot (black, but through the same path) or the statistics.
    if (options_.renderer == RendererKind::Null) director.setDrawsFrames(stats_.isOpen() || runner_.shotPending());
    director.stepFrame(dt);
    if (background) engine::Audio::shared().advance(dt);
    runTime_ += dt;
    ++frames_;
    lastStepDrawn_ = !background;
    for (const std::string& name : runner_.takeShots()) {
        if (!saveShot(name)) return false;
    }
    return true;
}

bool GameSession::saveShot(const std::string& name) {
    if (!shotDirReady_) {
        std::error_code error;
        fs::create_directories(options_.screenshotDir, error);
        if (error || !fs::is_directory(options_.screenshotDir))
            return fail("cannot create the screenshot folder " + options_.screenshotDir + ": " +
                        (error ? error.message() : std::string("not a folder")));
        shotDirReady_ = true;
    }
    const std::string file = name + ".png";
    if (!saveFrame((fs::path(options_.screenshotDir) / file).string())) return false;
    engine::traceEvent("shot", file);
    return true;
}

bool GameSession::saveFrame(const std::string& path) {
    LogCapture capture;
    if (!engine::saveFrameToPng(path)) return fail(capture.lastLine("screenshot: cannot write " + path));
    ++shotsSaved_;
    return true;
}

bool GameSession::finished() const {
    if (runner_.quitRequested()) return true;
    if (options_.seconds && runTime_ + kTimeEpsilon >= *options_.seconds) return true;
    if (engine::Director::shared().hasEnded()) return true;
    return endWithScript_ && hasScript_ && runner_.finished();
}

bool GameSession::traceFailed() {
    if (!trace_ || trace_->ok()) return false;
    error_ = trace_->failure();
    return true;
}

bool GameSession::soundOutputFailed() {
    const std::string failure = audio_ ? audio_->outputFailure() : std::string();
    if (failure.empty()) return false;
    error_ = "--audio " + options_.audioOutput() + ": " + failure;
    return true;
}
