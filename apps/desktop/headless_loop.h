// The headless player: no window, the frame drawn off screen (EGL, Mesa
// llvmpipe without a display or GPU) or by the null device, fixed 1/60 s steps
// with no waiting, until the script is over, it quits, or --seconds pass.
#pragma once

#include <vector>

#include "options.h"
#include "player_paths.h"
#include "touch_script.h"

class HeadlessLoop {
public:
    // The exit status: 0 when the run went through, 1 with the reason on
    // standard error when something failed while running.
    static int run(const Options& options, const PlayerPaths& paths, std::vector<ScriptCommand> script);
};
