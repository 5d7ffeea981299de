// One run of the game inside a player: the engine wired for it, the launch,
// and the frame step that both the window and the headless loop share.
//
// Wiring, in order (configure, then launch): the trace sink, the asset search
// paths (the user's art first, then the generated set), the writable folder,
// the random seed, the audio output, then the render device and the first
// renderer initialisation, which starts GameApp. The loop owns the GL context
// and the device; it must keep them alive until this session is destroyed,
// which first waits up to kExitWaitSeconds of real time for requests still in
// flight (analytics hits), ends the game (a design scene still showing keeps
// its picture) and waits up to kDrawingsWaitSeconds for the drawings still
// being written, then detaches the device, the audio output and the
// trace from the engine.
// Game thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame_stats.h"
#include "options.h"
#include "player_paths.h"
#include "script_runner.h"
#include "touch_script.h"

namespace engine {
class RenderDevice;
}  // namespace engine
namespace engine::audio {
class MixerAudioBackend;
}  // namespace engine::audio
class TraceWriter;

class GameSession {
public:
    // endWithScript: the run is over when the script is (headless); a window
    // plays on after its script.
    GameSession(Options options, PlayerPaths paths, std::vector<ScriptCommand> script, bool endWithScript);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Everything the game needs before it starts. False: see error().
    bool configure();
    // The device draws every frame from now on (null: the null device); the
    // first renderer initialisation starts the game on a frame of this size.
    bool launch(engine::RenderDevice* device, int frameWidth, int frameHeight);

    // One frame of dt seconds: the script's input for it, the director's step,
    // then the screenshots the script asked for in it. Call before presenting.
    // False when a screenshot could not be saved (see error()).
    bool step(double dt);
    // Saves the frame just stepped as a PNG (F12). False: see error().
    bool saveFrame(const std::string& path);

    // The application's background and foreground; repeated calls do nothing.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return inBackground_; }

    // quit, --seconds reached, the director ended, or the script over when the
    // run ends with it.
    bool finished() const;
    double runTime() const { return runTime_; }  // simulated seconds
    std::uint64_t frames() const { return frames_; }
    int shotsSaved() const { return shotsSaved_; }
    FrameStats& frameStats() { return stats_; }
    // After the frame just stepped was presented: its --stats row, with the
    // wall milliseconds presenting took counted as drawing.
    void recordFrame(double presentMs);
    // The stats file could not be written (its reason is in error()).
    bool statsFailed();
    const std::string& screenshotDir() const { return options_.screenshotDir; }
    const Options& options() const { return options_; }
    const PlayerPaths& paths() const { return paths_; }
    // Why the last call failed.
    const std::string& error() const { return error_; }
    // The trace could not be written (its reason is in error()).
    bool traceFailed();
    // The disk sound output could not be written (its reason is in error()).
    bool soundOutputFailed();

private:
    bool configureTrace();
    bool configureFiles();
    bool configureAudio();
    bool saveShot(const std::string& name);
    // Waits (bounded) for the requests still in flight; says how many were dropped.
    void settleRequests();
    // Waits (bounded) for the drawings still being written; says how many were not.
    void settleDrawings();
    bool fail(std::string reason);

    Options options_;
    PlayerPaths paths_;
    bool endWithScript_;
    bool hasScript_;
    ScriptRunner runner_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<engine::audio::MixerAudioBackend> audio_;
    bool deviceAttached_ = false;
    bool inBackground_ = false;

    FrameStats stats_;
    bool lastStepDrawn_ = false;
    double runTime_ = 0;
    std::uint64_t frames_ = 0;
    int shotsSaved_ = 0;
    bool shotDirReady_ = false;
    std::string error_;
};
