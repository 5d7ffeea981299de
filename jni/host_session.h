// The game as the Android host drives it, with no Java in sight: the JNI
// natives (jni_natives.cpp) convert their arguments and call straight in here.
//
// On the first renderer initialisation the session reads its configuration
// from the environment (for tests and the desktop; a phone sets none):
//   GRUBBINS_ASSETS    folder of the pictures and sounds
//   GRUBBINS_WRITABLE  writable folder (settings, snapshots); default
//                      $HOME/.local/share/grubbins
//   GRUBBINS_TRACE     file that receives the trace ("-": standard output)
//   GRUBBINS_SEED      seed of the game's random source
//   GRUBBINS_FAST      "1": every frame steps exactly 1/60 s (as the players'
//                      --fast); otherwise a frame steps the real time since the last
//   GRUBBINS_ANALYTICS_URL  read by GoogleAnalytics itself (a URL, or "off")
// It draws with the GL device when the host has a GL context current on the
// calling thread, and with the null device otherwise (a JVM on a test machine).
//
// Game thread only: the host calls everything on its renderer thread.
#pragma once

#include <vector>

#include "engine/clock.h"

namespace engine {
class RenderDevice;
}

class HostSession {
public:
    static HostSession& shared();

    // The surface was created (width x height device pixels): the first time
    // the game starts, later only the drawing state is restored.
    void rendererInit(int width, int height);
    // One frame.
    void render();
    // The host activity was paused or resumed.
    void pause();
    void resume();

    // Touches in surface pixels, y down; ids are the host's pointer ids.
    void touchesBegin(int id, float x, float y);
    void touchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    void touchesEnd(int id, float x, float y);
    void touchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
    // Host key codes; true when the game takes the key (only back, code 4).
    bool keyDown(int keyCode);

    static constexpr int kBackKey = 4;

    // Seconds the next frame steps, given the real time now (seconds, any
    // origin): the real time since the previous frame, at most kLongestStep;
    // the director's frame interval for the first frame after a start or a
    // resume, and for every frame when the step is fixed.
    double frameStep(double now);
    void setFixedStep(bool fixed) { fixedStep_ = fixed; }
    static constexpr double kLongestStep = engine::RealTimeStep::kLongestStep;

private:
    void configureFromEnvironment();
    void chooseRenderDevice();

    bool configured_ = false;
    bool fixedStep_ = false;
    engine::RealTimeStep step_;
    // The GL device, when the host has a context; it lives for the process, as
    // the host's context does (never destroyed: at exit no context is current).
    engine::RenderDevice* glDevice_ = nullptr;
};
