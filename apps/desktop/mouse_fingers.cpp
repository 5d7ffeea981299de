// Queuing mouse fingers with the director.
#include "mouse_fingers.h"

#include <vector>

#include "engine/director.h"

void MouseFingers::press(engine::Vec2 point, engine::Size frame, bool mirror) {
    if (down_) return;
    down_ = true;
    mirrored_ = mirror;
    last_ = point;
    if (mirror) {
        engine::Director::shared().queueTouchesBegin({kMouseFinger, kMirrorFinger}, {point, mirrorOf(point, frame)});
    } else {
        engine::Director::shared().queueTouchesBegin({kMouseFinger}, {point});
    }
}

void MouseFingers::move(engine::Vec2 point, engine::Size frame) {
    if (!down_ || point == last_) return;
    last_ = point;
    if (mirrored_) {
        engine::Director::shared().queueTouchesMove({kMouseFinger, kMirrorFinger}, {point, mirrorOf(point, frame)});
    } else {
        engine::Director::shared().queueTouchesMove({kMouseFinger}, {point});
    }
}

void MouseFingers::release(engine::Vec2 point, engine::Size frame) {
    if (!down_) return;
    move(point, frame);
    if (mirrored_) {
        engine::Director::shared().queueTouchesEnd({kMouseFinger, kMirrorFinger}, {point, mirrorOf(point, frame)});
    } else {
        engine::Director::shared().queueTouchesEnd({kMouseFinger}, {point});
    }
    down_ = false;
    mirrored_ = false;
}

void MouseFingers::setMirror(bool mirror, engine::Size frame) {
    if (!down_ || mirror == mirrored_) return;
    mirrored_ = mirror;
    const std::vector<int> ids{kMirrorFinger};
    const std::vector<engine::Vec2> points{mirrorOf(last_, frame)};
    if (mirror) engine::Director::shared().queueTouchesBegin(ids, points);
    else engine::Director::shared().queueTouchesEnd(ids, points);
}

void MouseFingers::forget() {
    down_ = false;
    mirrored_ = false;
}
