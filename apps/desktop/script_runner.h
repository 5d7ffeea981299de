// Plays a parsed touch script against the running game, one frame at a time.
//
// Before each frame the loop calls beforeFrame(); the runner carries out every
// command due, queuing touches and the back key with the director, so they
// arrive through the engine's normal view-to-scene path in that frame.
// Reference-canvas points are converted to device pixels of the current frame.
//
// Timing, in simulated seconds of the run:
//   down, move, move2, up, back, background,      at once, in the same frame
//   foreground                                     as the commands before them
//   wait S      the next command runs in the first frame at least S later
//   tap X Y     down in this frame, up in the next
//   drag ... S  down in this frame, then a move along the line in every frame
//               until S has passed, then a move to the end point and up
//   shot NAME   the frame now being stepped is saved; what follows runs in the
//               next frame
//   quit        the frame now being stepped is the last
// Game thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "input_feed.h"
#include "touch_script.h"

class ScriptRunner {
public:
    // What the script does to the application beyond touches and keys.
    struct Hooks {
        std::function<void()> background;
        std::function<void()> foreground;
    };

    ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks);

    // now: simulated seconds at the start of the frame about to be stepped;
    // frame: its size in device pixels.
    void beforeFrame(double now, engine::Size frame);
    // Names of the shots of the frame just stepped (empty when none); once
    // taken, a shot counts as done.
    std::vector<std::string> takeShots();
    // The frame about to be stepped will be saved (after beforeFrame).
    bool shotPending() const { return !shots_.empty(); }

    // Every command has been carried out (quit included).
    bool finished() const { return next_ >= commands_.size() && active_ == Active::None; }
    bool quitRequested() const { return quit_; }
    // Line of the command being carried out or last carried out (0 before the first).
    int currentLine() const { return line_; }

private:
    enum class Active { None, Wait, TapUp, Drag, Shot };

    void continueActive(double now, engine::Size frame);
    void startNext(double now, engine::Size frame);
    void touch(InputFeed::Phase phase, int finger, double x, double y, engine::Size frame);

    std::vector<ScriptCommand> commands_;
    Hooks hooks_;
    std::size_t next_ = 0;
    int line_ = 0;
    bool quit_ = false;

    Active active_ = Active::None;
    const ScriptCommand* current_ = nullptr;  // the command that is active
    double startedAt_ = 0;                    // seconds: when the active command began
    std::vector<std::string> shots_;
};
