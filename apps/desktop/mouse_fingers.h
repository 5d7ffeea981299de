// The mouse as fingers: the left button is finger 0; while Ctrl is held with
// the button down, finger 1 mirrors it about the centre of the frame, so that
// dragging away from or towards the centre pinches open or closed.
//
// Points are view points (device pixels of the frame, y down); every change is
// queued with the director as a touch event, both fingers in one set when they
// move together. Game thread only.
#pragma once

#include "engine/geometry.h"

class MouseFingers {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kMirrorFinger = 1;

    // The left button went down; mirror: Ctrl is held.
    void press(engine::Vec2 point, engine::Size frame, bool mirror);
    // The mouse moved; nothing happens unless the button is down.
    void move(engine::Vec2 point, engine::Size frame);
    // The left button came up: every finger ends.
    void release(engine::Vec2 point, engine::Size frame);
    // Ctrl went down or up; with the button down this adds or lifts finger 1.
    void setMirror(bool mirror, engine::Size frame);
    // The engine cancelled the touches (the game went to the background):
    // forget them without queuing anything.
    void forget();

    bool isDown() const { return down_; }
    bool isMirrored() const { return mirrored_; }

    // The mirror image of a point about the frame's centre.
    static engine::Vec2 mirrorOf(engine::Vec2 point, engine::Size frame) {
        return {frame.width - point.x, frame.height - point.y};
    }

private:
    bool down_ = false;
    bool mirrored_ = false;
    engine::Vec2 last_;
};
