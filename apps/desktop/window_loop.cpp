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
#include "window_frame.h"

namespace {

// Prints the reason and returns 1, the process's failure status, so that any failing step in
// play() can simply return failure(...).
int failure(const std::string& reason) {
    std::fprintf(stderr, "grubbins: error: %s\n", reason.c_str());
    return 1;
}

// The window's size in screen points: the frame, shrunk (keeping its shape)
// when it does not fit the usable part of the screen.
void fitToScreen(int& width, int& height) {
    SDL_Rect usable;
    // Display 0 is asked because no window exists yet to say which display it is on. When its
    // bounds cannot be had, width and height stay as they came in and the window opens at the
    // frame size.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // Leave room for the window's title bar.
    const double room = std::min(static_cast<double>(usable.w) / width, usable.h * 0.95 / height);
    if (room >= 1) return;
    // One factor for both sides keeps the shape. A 768x1024 frame on a usable 1280x800 area gives
    // min(1.67, 760 / 1024 = 0.742), so the window opens at 570x760. The floor of 1 keeps
    // truncation from producing a zero size.
    width = std::max(1, static_cast<int>(width * room));
    height = std::max(1, static_cast<int>(height * room));
}

// The folder is joined as it stands, so it must already end in a separator. The name holds the
// local time to the second.
std::string screenshotPath(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = folder + "screenshot-" + stamp;
    std::string path = base + ".png";
    // A second picture within the same second gets "-2", the next "-3", so an earlier screenshot
    // is not overwritten.
    for (int n = 2; std::filesystem::exists(path); ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

}  // namespace

// Spelled out rather than left to the members' own destruction, because two steps have to fall in
// between: the context is made current before GL objects are deleted, and SDL's video is shut down
// only once the window is gone. Any of these members may still be null when play() gave up early.
WindowLoop::~WindowLoop() {
    session_.reset();
    if (context_) context_->makeCurrent();
    frame_.reset();
    device_.reset();
    context_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The loop is a local, so everything it owns is torn down before the exit status reaches the
// caller, whichever way play() ends.
int WindowLoop::run(const Options& options, const PlayerPaths& paths, std::vector<ScriptCommand> script) {
    WindowLoop loop;
    return loop.play(options, paths, std::move(script));
}

// Sets up in order of dependence: session, SDL video, window and context, device, frame, then the
// launch. A failure returns at once and leaves the destructor to release whatever was already
// made.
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
        // Covers just the steps whose error message quotes the log, and ends before the game is
        // launched.
        LogCapture capture;
        context_ = engine::SdlWindowContext::create("Grubbins", width, height, true);
        if (!context_)
            return failure("no window with OpenGL ES 2 (" + capture.lastLine("SDL failed") +
                           "); --headless plays without one");
        device_ = engine::Gles2RenderDevice::create();
        if (!device_) return failure("the OpenGL ES 2 device did not start (" + capture.lastLine("GL failed") + ")");
        frame_ = WindowFrame::create(options.frameWidth, options.frameHeight);
        if (!frame_) return failure(capture.lastLine("the frame cannot be made"));
    }
    // Has to come before launch(), so that the game's drawing goes to the frame object and not to
    // the window's own framebuffer.
    device_->setFrameFramebuffer(frame_->framebuffer());
    const bool fixed = options.fixedSteps();
    // The call is made with fixed steps too, to switch vsync off. The result is used for the log
    // line alone; the pacing at the end of each frame measures time instead of relying on it.
    const bool vsync = context_->setVSync(!fixed) && !fixed;
    engine::log("player: window %dx%d, drawable %dx%d, frame %dx%d, %s", width, height, context_->frameWidth(),
                context_->frameHeight(), frame_->width(), frame_->height(),
                fixed ? "fixed 1/60 s steps" : vsync ? "vsync" : "no vsync");

    if (!session_->launch(device_.get(), frame_->width(), frame_->height())) return failure(session_->error());

    // Taken after launch(), so the time spent starting up is not counted in the first step.
    double last = engine::Clock::realSeconds();
    while (!quit_) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (quit_) break;

        const double frameStart = engine::Clock::realSeconds();
        const double interval = engine::Director::shared().animationInterval();
        // A frame 16 ms after the last steps 0.016 s; after a 3 s stall the step is 0.1 s and the
        // other 2.9 s are dropped. The lower bound keeps a step from being negative.
        const double dt = fixed ? 1.0 / 60 : std::clamp(frameStart - last, 0.0, kMaxFrameSeconds);
        last = frameStart;
        // A screenshot is of the game alone: its frame is drawn without the overlay.
        const bool shooting = screenshotWanted_;
        if (shooting) overlay_.setDrawn(false);
        if (!session_->step(dt)) return failure(session_->error());
        if (shooting) {
            // Saved after the step has drawn the frame; the overlay is switched back on only then.
            saveScreenshot();
            overlay_.setDrawn(true);
        }
        overlay_.update(session_->frameStats(), session_->runTime());
        if (fullScreenPending_) checkFullScreen();
        // In the background the engine draws nothing: there is no new frame to show.
        const double presentStart = engine::Clock::realSeconds();
        if (!session_->inBackground()) showFrame();
        // In milliseconds. A background frame is recorded as well, with a time near 0 because
        // showFrame() was skipped.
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
            // With a 16.7 ms interval and 5 ms of work, 11.7 ms are left and the delay is cut to
            // 11 ms. If vsync already held the frame for 16 ms, the 0.7 ms left is under the
            // margin and nothing is slept.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000));
        }
    }
    // Quitting or finishing leaves the loop ahead of the check inside it, so trace and sound
    // failures are looked at once more before the run counts as a success.
    if (session_->traceFailed() || session_->soundOutputFailed()) return failure(session_->error());
    engine::log("player: %llu frames in %.3f s", static_cast<unsigned long long>(session_->frames()),
                session_->runTime());
    return 0;
}

engine::Size WindowLoop::frameSize() const {
    return {static_cast<float>(frame_->width()), static_cast<float>(frame_->height())};
}

WindowFit WindowLoop::fit() const {
    int drawableWidth = 0, drawableHeight = 0;
    context_->drawableSize(drawableWidth, drawableHeight);
    // Points per pixel from SDL's own pair of sizes (both wrong alike while a
    // full-screen switch is refused), applied to the real drawable.
    int sdlWidth = 0, sdlHeight = 0, pointsWidth = 0, pointsHeight = 0;
    SDL_GL_GetDrawableSize(context_->window(), &sdlWidth, &sdlHeight);
    SDL_GetWindowSize(context_->window(), &pointsWidth, &pointsHeight);
    // An SDL drawable 2880 wide for a window of 1440 points gives 0.5 points per pixel, so a real
    // drawable of 2000 pixels counts as 1000 points. A size of 0 falls back to one point per
    // pixel. The cast avoids integer division.
    const float perPixelX = sdlWidth > 0 && pointsWidth > 0 ? static_cast<float>(pointsWidth) / sdlWidth : 1.0f;
    const float perPixelY = sdlHeight > 0 && pointsHeight > 0 ? static_cast<float>(pointsHeight) / sdlHeight : 1.0f;
    const engine::Size drawable(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
    return WindowFit(frameSize(), drawable, engine::Size(drawable.width * perPixelX, drawable.height * perPixelY));
}

// The fit is worked out again for each frame, which is why resize events need no handling. The
// device takes its GL state back before the next step draws with it.
void WindowLoop::showFrame() {
    frame_->present(context_->frameFramebuffer(), fit());
    device_->restoreGlState();
    context_->present();
}

void WindowLoop::handle(const SDL_Event& event) {
    // Matters for a press only; a Ctrl key that changes during a drag arrives through handleKey().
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
        case SDL_MOUSEBUTTONDOWN: {
            // A press on a bar touches nothing; a drag that leaves the frame slides along its edge.
            const WindowFit now = fit();
            const engine::Vec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.button.button == SDL_BUTTON_LEFT && !session_->inBackground() && now.onFrame(at))
                fingers_.press(now.toFrame(at), frameSize(), ctrl);
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion without the left button held is ignored, since a finger has no hover.
            if (event.motion.state & SDL_BUTTON_LMASK)
                fingers_.move(fit().toFrame(engine::Vec2(static_cast<float>(event.motion.x),
                                                         static_cast<float>(event.motion.y))),
                              frameSize());
            break;
        case SDL_MOUSEBUTTONUP:
            // Not tested against the bars or the background as a press is: a finger that went down
            // on the frame must be able to come up anywhere.
            if (event.button.button == SDL_BUTTON_LEFT)
                fingers_.release(fit().toFrame(engine::Vec2(static_cast<float>(event.button.x),
                                                            static_cast<float>(event.button.y))),
                                 frameSize());
            break;
        default: break;
    }
}

void WindowLoop::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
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
    // Focus and minimising are tracked apart, so a window restored without focus stays in the
    // background until it gains it.
    const bool background = !focused_ || minimised_;
    // Minimising may bring both a focus loss and a minimise event; the second finds the session
    // already in the background and does nothing.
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
        // Handled ahead of the filter below because the key's release counts too. Letting go of
        // one Ctrl while the other is held keeps the mirrored finger, as the modifier state still
        // shows Ctrl.
        case SDLK_RCTRL: fingers_.setMirror(down || (SDL_GetModState() & KMOD_CTRL) != 0, frameSize()); return;
        default: break;
    }
    // Dropping repeats keeps a held F11 or F3 from toggling over and over.
    if (!down || event.repeat) return;
    // Ctrl+Q quits: with no window manager there is no close button.
    if (event.keysym.sym == SDLK_q && (event.keysym.mod & KMOD_CTRL)) {
        quit_ = true;
        return;
    }
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: InputFeed::backKey(); break;
        case SDLK_F3: overlay_.toggle(); break;
        case SDLK_F11: toggleFullScreen(); break;
        // Only a request: the next step has to draw a frame without the overlay before there is a
        // picture to save.
        case SDLK_F12: screenshotWanted_ = true; break;
        default: break;
    }
}

void WindowLoop::toggleFullScreen() {
    SDL_Window* window = context_->window();
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (fullScreenPending_) return;  // the last switch is still being watched
    // Read before the switch, while SDL still reports the windowed size; checkFullScreen() needs
    // it if the switch is refused.
    if (!full) SDL_GetWindowSize(window, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::logWarning("player: full screen does not switch: %s", SDL_GetError());
        return;
    }
    // Going back to the window needs no watching: a refused switch never left it.
    if (full) return;
    // SDL accepting the call does not prove that the window changed, so checkFullScreen() watches
    // the drawable each frame until the deadline.
    fullScreenPending_ = true;
    fullScreenDeadline_ = engine::Clock::realSeconds() + kFullScreenWaitSeconds;
}

void WindowLoop::checkFullScreen() {
    SDL_Window* window = context_->window();
    SDL_Rect screen{};
    int drawableWidth = 0, drawableHeight = 0;
    context_->drawableSize(drawableWidth, drawableHeight);
    const int display = SDL_GetWindowDisplayIndex(window);
    // At least, not exactly, the display's size: its bounds may be in points while the drawable is
    // in pixels, of which there can be more.
    if (display >= 0 && SDL_GetDisplayBounds(display, &screen) == 0 && drawableWidth >= screen.w &&
        drawableHeight >= screen.h) {
        fullScreenPending_ = false;
        engine::log("player: full screen, drawable %dx%d", drawableWidth, drawableHeight);
        return;
    }
    // Not there yet, but still in time: look again next frame.
    if (engine::Clock::realSeconds() < fullScreenDeadline_) return;
    // Nobody resized the window (no window manager answered): back to windowed,
    // so that SDL's idea of the window is the real one again.
    fullScreenPending_ = false;
    SDL_SetWindowFullscreen(window, 0);
    if (windowedWidth_ > 0 && windowedHeight_ > 0) SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
    engine::log("player: full screen refused; the window stays %dx%d", drawableWidth, drawableHeight);
    // The log notes each refusal, the console just the first.
    if (!fullScreenRefusalSaid_) {
        fullScreenRefusalSaid_ = true;
        std::fprintf(stderr, "grubbins: full screen is not available here (no window manager made the switch); "
                             "the game stays in its window\n");
    }
}

void WindowLoop::saveScreenshot() {
    // Cleared before saving, so a failed save is logged once and not tried again every frame; the
    // game plays on.
    screenshotWanted_ = false;
    const std::string path = screenshotPath(engine::FileUtils::shared().writablePath());
    if (session_->saveFrame(path)) engine::log("player: screenshot saved to %s", path.c_str());
    else engine::logError("player: %s", session_->error().c_str());
}
