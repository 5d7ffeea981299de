// The desktop player: an SDL2 window with an OpenGL ES 2 context, real sound,
// the mouse as a finger and the keyboard's back key, in real time.
//
// The window opens at the frame size (shrunk to fit the screen when it is too
// big) and can be resized or made full screen. The game draws at its frame
// size whatever the window does; every frame the window shows that frame
// scaled to fit its real drawable, centred, with black bars on the spare sides,
// and the mouse is mapped through the same fit (a click on a bar touches
// nothing). A full-screen switch that the window system does not make (no
// window manager) is undone after kFullScreenWaitSeconds, said once on the
// console. Each frame steps the game by the real time elapsed, at most
// kMaxFrameSeconds (a stall does not make everything jump), with vsync, or
// by a fixed 1/60 s and no waiting with --fast. Losing focus or being
// minimised sends the game to the background; coming back, to the foreground.
// Keys: Esc, Backspace and the Android back key are the back key; F3 the
// frame figures; F11 full screen; F12 a screenshot into the writable folder;
// Ctrl+Q quits. Game thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "mouse_fingers.h"
#include "window_fit.h"
#include "options.h"
#include "player_paths.h"
#include "stats_overlay.h"
#include "touch_script.h"

union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
namespace engine {
class Gles2RenderDevice;
class SdlWindowContext;
}  // namespace engine
class GameSession;
class WindowFrame;

class WindowLoop {
public:
    static constexpr double kMaxFrameSeconds = 0.1;
    // How long a full-screen switch may take before it counts as refused (real seconds).
    static constexpr double kFullScreenWaitSeconds = 1.0;

    // The exit status: 0 when the window was closed (or the run ended), 1
    // with the reason on standard error when something failed.
    static int run(const Options& options, const PlayerPaths& paths, std::vector<ScriptCommand> script);

    ~WindowLoop();

private:
    WindowLoop() = default;
    int play(const Options& options, const PlayerPaths& paths, std::vector<ScriptCommand> script);
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void updateBackground();
    // The frame in the window as it is now (the drawable is read afresh).
    WindowFit fit() const;
    engine::Size frameSize() const;
    void showFrame();
    void toggleFullScreen();
    void checkFullScreen();
    void saveScreenshot();

    // Declared in this order so that the session goes first, then the device,
    // then the window and its context.
    bool videoStarted_ = false;
    std::unique_ptr<engine::SdlWindowContext> context_;
    std::unique_ptr<engine::Gles2RenderDevice> device_;
    std::unique_ptr<WindowFrame> frame_;
    std::unique_ptr<GameSession> session_;
    MouseFingers fingers_;
    StatsOverlay overlay_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool screenshotWanted_ = false;

    // A switch to full screen waiting to be seen in the drawable.
    bool fullScreenPending_ = false;
    double fullScreenDeadline_ = 0;
    int windowedWidth_ = 0;  // points, to go back to when the switch is refused
    int windowedHeight_ = 0;
    bool fullScreenRefusalSaid_ = false;
};
