// The desktop player: an SDL2 window with an OpenGL ES 2 context, real sound,
// the mouse as a finger and the keyboard's back key, in real time.
//
// The window opens at the frame size (shrunk to fit the screen when it is too
// big), can be resized or made full screen, and the game is always stretched
// over all of it. Each frame steps the game by the real time elapsed, at most
// kMaxFrameSeconds (a stall does not make everything jump), with vsync, or
// by a fixed 1/60 s and no waiting with --fast. Losing focus or being
// minimised sends the game to the background; coming back, to the foreground.
// Keys: Esc, Backspace and the Android back key are the back key; F11 full
// screen; F12 a screenshot into the writable folder. Game thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "mouse_fingers.h"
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

class WindowLoop {
public:
    static constexpr double kMaxFrameSeconds = 0.1;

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
    engine::Vec2 toFrame(int x, int y) const;  // window points to device pixels
    engine::Size frameSize() const;
    void toggleFullScreen();
    void saveScreenshot();

    // Declared in this order so that the session goes first, then the device,
    // then the window and its context.
    bool videoStarted_ = false;
    std::unique_ptr<engine::SdlWindowContext> context_;
    std::unique_ptr<engine::Gles2RenderDevice> device_;
    std::unique_ptr<GameSession> session_;
    MouseFingers fingers_;
    StatsOverlay overlay_;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool screenshotWanted_ = false;
};
