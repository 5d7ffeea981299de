// The one way the players hand input to the game: touches and the back key are
// queued with the director (delivered at the start of the next frame through
// the engine's view-to-scene path) and written to the trace as kind "input",
// with points on the reference canvas, so a trace shows what was done and can
// be turned back into a script:
//   input down X Y ID    input move X Y ID    input up X Y ID    input back
// Game thread only.
#pragma once

#include <vector>

#include "engine/geometry.h"

class InputFeed {
public:
    enum class Phase { Down, Move, Up };

    // ids and viewPoints (device pixels, y down) are parallel; one touch set.
    static void touches(Phase phase, const std::vector<int>& ids, const std::vector<engine::Vec2>& viewPoints);
    static void backKey();
};
