// The page's input as the game's: touches on the canvas (several fingers),
// the mouse's left button as finger 0 (with Ctrl held, a mirrored finger 1,
// as in the desktop window), Escape and Backspace as the back key. Points are taken from CSS pixels of the canvas to device pixels
// of the frame; a finger or a drag that leaves the canvas slides along its
// edge. The page neither scrolls nor zooms under a finger.
//
// Browser touch identifiers can be any numbers; the game sees small ones, the
// lowest free from 1 (0 is the mouse's).
//
// The page's main thread only.
#pragma once

#include <emscripten/html5.h>

#include <map>

#include "engine/geometry.h"
#include "mouse_fingers.h"

class WebInput {
public:
    // Starts listening on the canvas (and the document, for the keys and for
    // drags that leave the canvas).
    void attach(const char* canvasSelector, engine::Size frame);
    void detach();
    // The game went to the background: touches still down are cancelled by
    // the engine; forget them.
    void forget();
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

private:
    struct CanvasBox {
        double left, top, width, height;  // CSS pixels of the page
    };
    CanvasBox canvasBox() const;
    // A point in CSS pixels of the page to the frame, clamped to it.
    engine::Vec2 toFrame(const CanvasBox& box, double cssX, double cssY) const;

    static EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* self);

    int fingerFor(long identifier, bool starting);

    const char* canvas_ = nullptr;
    engine::Size frame_;
    bool enabled_ = true;
    MouseFingers mouse_;
    std::map<long, int> fingers_;  // browser identifier -> the game's id
};
