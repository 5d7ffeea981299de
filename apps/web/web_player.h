// The game in a browser page: the engine wired for the page, then one frame
// per animation frame of the browser.
//
// Wiring, in order: the console as the log (and, when asked, the trace), the
// packaged assets (/assets) and the user's art folder before them, the
// writable folder (/save, kept in the browser's storage by the page), the
// random seed, Web Audio, then the WebGL context and the GLES2 device on the
// page's canvas (at the frame size the page chose for its screen) and the
// first renderer initialisation, which starts GameApp.
//
// The page being hidden (another tab, the phone's screen off) or a phone held
// sideways (the page shows a picture asking to turn it upright) is the game's
// background; the page shown and upright again, its foreground. A WebGL context the browser gives
// back after taking it away is a re-created surface: the game restores its
// pictures and goes on where it was.
//
// One per page; the page's main thread only.
#pragma once

#include <memory>

#include "engine/clock.h"

#include "web_input.h"
#include "web_options.h"

namespace engine {
class Gles2RenderDevice;
class Html5GlContext;
}  // namespace engine
namespace engine::audio {
class WebAudioBackend;
}  // namespace engine::audio

class WebPlayer {
public:
    static constexpr const char* kCanvas = "#canvas";
    static constexpr const char* kAssetsFolder = "/assets/";
    static constexpr const char* kArtFolder = "/art/";
    static constexpr const char* kWritableFolder = "/save/";
    static constexpr int kErrorCheckFrames = 120;  // frames between looks for GL errors

    explicit WebPlayer(WebOptions options);
    ~WebPlayer();
    WebPlayer(const WebPlayer&) = delete;
    WebPlayer& operator=(const WebPlayer&) = delete;

    // Everything up to the game's start. False when the page cannot run the
    // game (no WebGL): the reason is logged and shown on the page.
    bool start();
    // One animation frame at real time now (seconds).
    void frame(double now);

    // What the page says: hidden or shown, a phone held sideways or upright.
    void setHidden(bool hidden);
    void setTurned(bool turned);

private:
    void followPage();
    void enterBackground();
    void enterForeground();
    void configureLog();
    void configureFiles();
    void configureAudio();
    bool configureRenderer();
    void contextRestored();

    WebOptions options_;
    std::unique_ptr<engine::audio::WebAudioBackend> audio_;
    std::unique_ptr<engine::Html5GlContext> context_;
    std::unique_ptr<engine::Gles2RenderDevice> device_;
    WebInput input_;
    int logSink_ = 0;
    bool hidden_ = false;
    bool turned_ = false;
    bool background_ = false;
    bool firstFrameShown_ = false;
    engine::RealTimeStep step_;
};
