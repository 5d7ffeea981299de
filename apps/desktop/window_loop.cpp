// The real-time window loop: SDL events in, frames out.
#include "window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "game_session.h"
#include "gles2_render_device.h"
#include "input_feed.h"
#include "log_capture.h"
#include "sdl_window_context.h"

namespace {

int failure(const std::string& reason) {
    std::fprintf(stderr, "grubbins: error: %s\n", reason.c_str());
    return 1;
}

// The window's size in screen points: the frame, shrunk (keeping its shape)
// when it does not fit the usable part of the screen.
void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Leave room for the window's title bar.
    const double room = std::min(static_cast<double>(usable.w) / width, usable.h * 0.95 / height);
    if (room >= 1) return;
    width = std::max(1, static_cast<int>(width * room));
    height = std::max(1, static_cast<int>(height * room));
}

std::string screenshotPath(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = folder + "screenshot-" + stamp;
    std::string path = base + ".png";
    for (int n = 2; std::filesystem::exists(path); ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

}  // namespace

WindowLoop::~WindowLoop() {
    session_.reset();
    if (context_) context_->makeCurrent();
    device_.reset();
    context_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowLoop::run(const Options& options, const PlayerPaths& paths, std::vector<ScriptCommand> script) {
    WindowLoop loop;
    return loop.play(options, paths, std::move(script));
}

int WindowLoop::play(const Options& options, const PlayerPaths& paths, std::vector<ScriptCommand> script) {
    session_ = std::make_unique<GameSession>(options, paths, std::move(script), false);
    if (!session_->configure()) return failure(session_->error());

    // Desktop GL drivers under X11 give OpenGL ES contexts only through EGL.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return failure(std::string("no display for a window (SDL: ") + SDL_GetError() +
                       "); --headless plays without one");
    videoStarted_ = true;

    int width = options.frameWidth;
    int height = options.frameHeight;
    fitToScreen(width, height);
    if (width != options.frameWidth)
        engine::log("player: the %dx%d frame does not fit the screen; the window opens at %dx%d", options.frameWidth,
                    options.frameHeight, width, height);
    {
        LogCapture capture;
        context_ = engine::SdlWindowContext::create("Grubbins", width, height, true);
        if (!context_)
            return failure("no window with OpenGL ES 2 (" + capture.lastLine("SDL failed") +
                           "); --headless plays without one");
        device_ = engine::Gles2RenderDevice::create();
        if (!device_) return failure("the OpenGL ES 2 device did not start (" + capture.lastLine("GL failed") + ")");
    }
    device_->setFrameFramebuffer(context_->frameFramebuffer());
    const bool fixed = options.fixedSteps();
    const bool vsync = context_->setVSync(!fixed) && !fixed;
    engine::log("player: window %dx%d, frame %dx%d, %s", width, height, context_->frameWidth(),
                context_->frameHeight(), fixed ? "fixed 1/60 s steps" : vsync ? "vsync" : "no vsync");

    if (!session_->launch(device_.get(), context_->frameWidth(), context_->frameHeight()))
        return failure(session_->error());

    double last = engine::Clock::realSeconds();
    while (!quit_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (quit_) break;

        const double frameStart = engine::Clock::realSeconds();
        const double interval = engine::Director::shared().animationInterval();
        const double dt = fixed ? 1.0 / 60 : std::clamp(frameStart - last, 0.0, kMaxFrameSeconds);
        last = frameStart;
        if (!session_->step(dt)) return failure(session_->error());
        overlay_.update(session_->frameStats(), session_->runTime());
        if (screenshotWanted_) saveScreenshot();
        // In the background the engine draws nothing: there is no new frame to show.
        const double presentStart = engine::Clock::realSeconds();
        if (!session_->inBackground()) context_->present();
        session_->recordFrame((engine::Clock::realSeconds() - presentStart) * 1000);
        if (session_->finished()) break;
        if (session_->traceFailed() || session_->soundOutputFailed() || session_->statsFailed())
            return failure(session_->error());

        // Vsync paces the loop where it blocks; where it does not (a virtual
        // display, a driver that ignores it) or in the background, sleep out
        // the rest of the frame interval. A margin keeps a real vsync from
        // being missed.
        if (!fixed) {
            const double left = frameStart + interval - engine::Clock::realSeconds();
            if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }
    if (session_->traceFailed() || session_->soundOutputFailed()) return failure(session_->error());
    engine::log("player: %llu frames in %.3f s", static_cast<unsigned long long>(session_->frames()),
                session_->runTime());
    return 0;
}

engine::Size WindowLoop::frameSize() const {
    return {static_cast<float>(context_->frameWidth()), static_cast<float>(context_->frameHeight())};
}

engine::Vec2 WindowLoop::toFrame(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(context_->window(), &w, &h);
    const engine::Size frame = frameSize();
    const float sx = w > 0 ? frame.width / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? frame.height / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void WindowLoop::handle(const SDL_Event& event) {
    const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            updateBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            updateBackground();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !session_->inBackground())
                fingers_.press(toFrame(event.button.x, event.button.y), frameSize(), ctrl);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK) fingers_.move(toFrame(event.motion.x, event.motion.y), frameSize());
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                fingers_.release(toFrame(event.button.x, event.button.y), frameSize());
            break;
        default: break;
    }
}

void WindowLoop::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: session_->resizeFrame(context_->frameWidth(), context_->frameHeight()); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: return;
    }
    updateBackground();
}

void WindowLoop::updateBackground() {
    const bool background = !focused_ || minimised_;
    if (background == session_->inBackground()) return;
    if (background) {
        // The engine cancels touches still down; the mouse starts afresh.
        fingers_.forget();
        session_->enterBackground();
    } else {
        session_->enterForeground();
    }
}

void WindowLoop::handleKey(const SDL_KeyboardEvent& event) {
    const bool down = event.type == SDL_KEYDOWN;
    switch (event.keysym.sym) {
        case SDLK_LCTRL:
        case SDLK_RCTRL: fingers_.setMirror(down || (SDL_GetModState() & KMOD_CTRL) != 0, frameSize()); return;
        default: break;
    }
    if (!down || event.repeat) return;
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: InputFeed::backKey(); break;
        case SDLK_F3: overlay_.toggle(); break;
        case SDLK_F11: toggleFullScreen(); break;
        case SDLK_F12: screenshotWanted_ = true; break;
        default: break;
    }
}

void WindowLoop::toggleFullScreen() {
    SDL_Window* window = context_->window();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::logWarning("player: full screen does not switch: %s", SDL_GetError());
    // The new size arrives as a size-changed event once the window manager has applied it.
}

void WindowLoop::saveScreenshot() {
    screenshotWanted_ = false;
    const std::string path = screenshotPath(engine::FileUtils::shared().writablePath());
    if (session_->saveFrame(path)) engine::log("player: screenshot saved to %s", path.c_str());
    else engine::logError("player: %s", session_->error().c_str());
}
