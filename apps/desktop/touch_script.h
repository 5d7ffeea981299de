// Touch scripts: one command per line, `#` starts a comment.
//
//   wait S            down X Y [ID]     move X Y [ID]      up X Y [ID]
//   tap X Y           drag X1 Y1 X2 Y2 S [ID]              back
//   background        foreground        shot NAME          quit
//   move2 X1 Y1 X2 Y2 [ID1 ID2]
//
// X and Y are on the 768 x 1024 reference canvas, origin bottom-left; S is in
// simulated seconds; ID is a finger number (0 when left out). move2 moves two
// fingers (0 and 1 when left out) in one event, as a phone reports a pinch.
// Parsing stops at
// the first bad line, with its number and what was expected there.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ScriptOp { Wait, Down, Move, Up, Tap, Drag, Back, Background, Foreground, Shot, Quit, Move2 };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;                 // 1-based line of the script
    std::vector<double> numbers;  // wait: S; down/move/up/tap: X Y; drag: X1 Y1 X2 Y2 S; move2: X1 Y1 X2 Y2
    int finger = 0;               // down, move, up, drag; move2: the first finger
    int finger2 = 1;              // move2: the second finger
    std::string name;             // shot

    bool operator==(const ScriptCommand&) const = default;
};

struct ScriptError {
    int line = 0;
    std::string message;  // what was expected, e.g. "expected `tap X Y`: missing Y"
};

class TouchScript {
public:
    struct Parsed {
        std::vector<ScriptCommand> commands;
        std::optional<ScriptError> error;
        bool ok() const { return !error; }
    };

    static Parsed parse(std::string_view text);

    // The command's form as the error messages and the README write it, e.g. "down X Y [ID]".
    static const char* usage(ScriptOp op);
    // The command word, e.g. "down".
    static const char* word(ScriptOp op);
};
