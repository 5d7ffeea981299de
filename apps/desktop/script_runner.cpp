// Carrying out touch-script commands frame by frame.
#include "script_runner.h"

#include <utility>

#include "input_feed.h"
#include "reference_canvas.h"

namespace {

constexpr InputFeed::Phase kDown = InputFeed::Phase::Down;
constexpr InputFeed::Phase kMove = InputFeed::Phase::Move;
constexpr InputFeed::Phase kUp = InputFeed::Phase::Up;

// Simulated times are sums of frame steps; this absorbs their rounding.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, Hooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

// Converts with the frame size of this very call, so a finger held across a resize keeps its place
// on the reference canvas.
void ScriptRunner::touch(InputFeed::Phase phase, int finger, double x, double y, engine::Size frame) {
    InputFeed::touches(phase, {finger}, {ReferenceCanvas::toView(x, y, frame)});
}

// At most one command is active at a time. The active one is continued first, and if that ends it,
// the loop starts further commands in the same frame until one has to span frames, quit is reached
// or the script runs out. After a tap, for example, the next command starts in the frame that
// carries the up.
void ScriptRunner::beforeFrame(double now, engine::Size frame) {
    if (quit_) return;
    if (active_ != Active::None) continueActive(now, frame);
    while (active_ == Active::None && !quit_ && next_ < commands_.size()) startNext(now, frame);
}

void ScriptRunner::continueActive(double now, engine::Size frame) {
    const ScriptCommand& c = *current_;
    switch (active_) {
        case Active::Wait:
            // Returning with active_ still set holds back the rest of the script. The tolerance
            // matters because, say, thirty added steps of 1/60 s may fall just short of 0.5.
            if (now + kTimeEpsilon < startedAt_ + c.numbers[0]) return;
            break;
        case Active::TapUp:
            touch(kUp, 0, c.numbers[0], c.numbers[1], frame);
            break;
        case Active::Drag: {
            const double elapsed = now - startedAt_;
            const double seconds = c.numbers[4];
            // A drag of 0 seconds fails this test at once, so the division below never sees a
            // zero.
            if (elapsed + kTimeEpsilon < seconds) {
                // The numbers are start x, y, end x, y and seconds: from x 100 to 300 over 1 s,
                // 0.25 s in gives 100 + 200 * 0.25 = 150.
                const double fraction = elapsed / seconds;
                touch(kMove, c.finger, c.numbers[0] + (c.numbers[2] - c.numbers[0]) * fraction,
                      c.numbers[1] + (c.numbers[3] - c.numbers[1]) * fraction, frame);
                return;
            }
            // The exact end point is sent before the up, since the last step along the line falls
            // short of it.
            touch(kMove, c.finger, c.numbers[2], c.numbers[3], frame);
            touch(kUp, c.finger, c.numbers[2], c.numbers[3], frame);
            break;
        }
        case Active::Shot:  // saved with the frame it was asked in
        case Active::None:
            break;
    }
    active_ = Active::None;
    current_ = nullptr;
}

void ScriptRunner::startNext(double now, engine::Size frame) {
    const ScriptCommand& c = commands_[next_++];
    line_ = c.line;
    switch (c.op) {
        case ScriptOp::Wait:
            // A wait of 0 never becomes active; otherwise it would hold the script until the next
            // frame.
            if (c.numbers[0] > kTimeEpsilon) active_ = Active::Wait;
            break;
        case ScriptOp::Down: touch(kDown, c.finger, c.numbers[0], c.numbers[1], frame); break;
        case ScriptOp::Move: touch(kMove, c.finger, c.numbers[0], c.numbers[1], frame); break;
        case ScriptOp::Up: touch(kUp, c.finger, c.numbers[0], c.numbers[1], frame); break;
        case ScriptOp::Tap:
            touch(kDown, 0, c.numbers[0], c.numbers[1], frame);
            active_ = Active::TapUp;
            break;
        case ScriptOp::Drag:
            touch(kDown, c.finger, c.numbers[0], c.numbers[1], frame);
            active_ = Active::Drag;
            break;
        case ScriptOp::Move2:
            // Both fingers in one event: a pinch sees them as one set.
            InputFeed::touches(kMove, {c.finger, c.finger2},
                               {ReferenceCanvas::toView(c.numbers[0], c.numbers[1], frame),
                                ReferenceCanvas::toView(c.numbers[2], c.numbers[3], frame)});
            break;
        case ScriptOp::Back: InputFeed::backKey(); break;
        case ScriptOp::Background:
            if (hooks_.background) hooks_.background();
            break;
        case ScriptOp::Foreground:
            if (hooks_.foreground) hooks_.foreground();
            break;
        case ScriptOp::Shot:
            shots_.push_back(c.name);
            // Being active stops the loop in beforeFrame, so later commands cannot alter the frame
            // being saved.
            active_ = Active::Shot;
            break;
        case ScriptOp::Quit: quit_ = true; break;
    }
    if (active_ != Active::None) {
        // The pointer stays good because commands_ is not changed after construction.
        current_ = &c;
        startedAt_ = now;
    }
}

// Call it after the frame is stepped. Ending the active shot here lets finished() turn true
// without another frame when the shot was the last command.
std::vector<std::string> ScriptRunner::takeShots() {
    if (active_ == Active::Shot) {
        active_ = Active::None;
        current_ = nullptr;
    }
    // Leaves shots_ empty, so no name is handed out twice.
    return std::exchange(shots_, {});
}
