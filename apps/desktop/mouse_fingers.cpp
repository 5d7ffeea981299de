// Queuing mouse fingers with the director.
#include "mouse_fingers.h"

#include <vector>

#include "input_feed.h"

// Turns left-button input into touch events, with down_, mirrored_ and last_ carrying the state of
// one press from call to call. A press must come first: until then move, release and setMirror do
// nothing, and a second press is ignored. While mirrored_ is set, both fingers go out in one
// event, the second at the point reflected through the frame's centre.
void MouseFingers::press(engine::Vec2 point, engine::Size frame, bool mirror) {
    if (down_) return;
    down_ = true;
    mirrored_ = mirror;
    last_ = point;
    if (mirror) {
        InputFeed::touches(InputFeed::Phase::Down, {kMouseFinger, kMirrorFinger}, {point, mirrorOf(point, frame)});
    } else {
        InputFeed::touches(InputFeed::Phase::Down, {kMouseFinger}, {point});
    }
}

void MouseFingers::move(engine::Vec2 point, engine::Size frame) {
    if (!down_ || point == last_) return;
    last_ = point;
    if (mirrored_) {
        InputFeed::touches(InputFeed::Phase::Move, {kMouseFinger, kMirrorFinger}, {point, mirrorOf(point, frame)});
    } else {
        InputFeed::touches(InputFeed::Phase::Move, {kMouseFinger}, {point});
    }
}

void MouseFingers::release(engine::Vec2 point, engine::Size frame) {
    if (!down_) return;
    // Queues a last Move if the button came up somewhere new, so the Up never jumps.
    move(point, frame);
    if (mirrored_) {
        InputFeed::touches(InputFeed::Phase::Up, {kMouseFinger, kMirrorFinger}, {point, mirrorOf(point, frame)});
    } else {
        InputFeed::touches(InputFeed::Phase::Up, {kMouseFinger}, {point});
    }
    down_ = false;
    mirrored_ = false;
}

void MouseFingers::setMirror(bool mirror, engine::Size frame) {
    if (!down_ || mirror == mirrored_) return;
    mirrored_ = mirror;
    const std::vector<int> ids{kMirrorFinger};
    // Ctrl changes come without a position, so finger 1 lands or lifts opposite the last known
    // mouse point.
    const std::vector<engine::Vec2> points{mirrorOf(last_, frame)};
    if (mirror) InputFeed::touches(InputFeed::Phase::Down, ids, points);
    else InputFeed::touches(InputFeed::Phase::Up, ids, points);
}

void MouseFingers::forget() {
    down_ = false;
    mirrored_ = false;
}
