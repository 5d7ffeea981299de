// Touches, mouse and keys from the page.
#include "web_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "input_feed.h"

namespace {

// Where the canvas is, in the page's CSS pixels, now (the page letterboxes it
// and moves it when the window changes): left, top, width, height.
EM_JS(void, grubbins_canvas_box, (const char* selector, double* out), {
    const r = document.querySelector(UTF8ToString(selector)).getBoundingClientRect();
    HEAPF64.set([r.left, r.top, r.width, r.height], out >> 3);
});

}  // namespace

// The selector pointer is kept, not copied, and canvasBox() looks the canvas up through it on
// every pointer event, so the string must live until detach(). Each registration also hands out
// the raw this pointer, so the object must neither move nor die while attached.
void WebInput::attach(const char* canvasSelector, engine::Size frame) {
    canvas_ = canvasSelector;
    frame_ = frame;
    emscripten_set_touchstart_callback(canvas_, this, false, &WebInput::onTouch);
    emscripten_set_touchmove_callback(canvas_, this, false, &WebInput::onTouch);
    emscripten_set_touchend_callback(canvas_, this, false, &WebInput::onTouch);
    emscripten_set_touchcancel_callback(canvas_, this, false, &WebInput::onTouch);
    emscripten_set_mousedown_callback(canvas_, this, false, &WebInput::onMouse);
    // Moves and releases are heard on the whole document, so a drag that began on the canvas still
    // moves and ends when the pointer is outside it. Presses count on the canvas only.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebInput::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebInput::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebInput::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebInput::onKey);
}

// canvas_ doubles as the attached mark: it names the element to unhook, so it is cleared last, and
// a second call, or one without attach(), does nothing.
void WebInput::detach() {
    if (!canvas_) return;
    emscripten_set_touchstart_callback(canvas_, nullptr, false, nullptr);
    emscripten_set_touchmove_callback(canvas_, nullptr, false, nullptr);
    emscripten_set_touchend_callback(canvas_, nullptr, false, nullptr);
    emscripten_set_touchcancel_callback(canvas_, nullptr, false, nullptr);
    emscripten_set_mousedown_callback(canvas_, nullptr, false, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
    canvas_ = nullptr;
}

// Once the map is empty, later moves and ends of touches still down get -1 from fingerFor() and
// are dropped; such a finger counts again only after a new touchstart.
void WebInput::forget() {
    mouse_.forget();
    fingers_.clear();
}

// Measured afresh for each event because the layout can change between two of them. A canvas that
// is not laid out measures 0 by 0; the floor of 1 keeps toFrame() from dividing by zero.
WebInput::CanvasBox WebInput::canvasBox() const {
    double box[4] = {0, 0, 1, 1};
    grubbins_canvas_box(canvas_, box);
    return {box[0], box[1], std::max(box[2], 1.0), std::max(box[3], 1.0)};
}

// With a 640 wide frame on a canvas 320 CSS pixels wide at left 100, cssX 260 gives (260 - 100) *
// 640 / 320 = 320, while cssX 500 gives 800 and is clamped to 640. The far edge itself is a
// possible result.
engine::Vec2 WebInput::toFrame(const CanvasBox& box, double cssX, double cssY) const {
    const double x = (cssX - box.left) * frame_.width / box.width;
    const double y = (cssY - box.top) * frame_.height / box.height;
    return {static_cast<float>(std::clamp(x, 0.0, static_cast<double>(frame_.width))),
            static_cast<float>(std::clamp(y, 0.0, static_cast<double>(frame_.height)))};
}

// Gives a known touch its existing id. An unknown one gets an id only when starting; otherwise the
// answer is -1 and nothing is recorded.
int WebInput::fingerFor(long identifier, bool starting) {
    if (auto found = fingers_.find(identifier); found != fingers_.end()) return found->second;
    if (!starting) return -1;
    const auto taken = [this](int id) {
        return std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; });
    };
    // With 1 and 3 in use, 1 is taken and 2 is free, so the new finger becomes 2.
    int id = 1;
    while (taken(id)) ++id;
    fingers_[identifier] = id;
    return id;
}

// One browser event can carry several changed fingers; they go to the game in a single call, with
// ids and points matched by index.
EM_BOOL WebInput::onTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    // Taken: no scrolling, no zoom, no mouse events made up from the touch.
    if (!input->enabled_) return true;
    const bool starting = eventType == EMSCRIPTEN_EVENT_TOUCHSTART;
    const bool ending = eventType == EMSCRIPTEN_EVENT_TOUCHEND || eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    const CanvasBox box = input->canvasBox();
    std::vector<int> ids;
    std::vector<engine::Vec2> points;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are down but did nothing in this event; passing them on
        // would give them a phase that belongs to another finger.
        if (!touch.isChanged) continue;
        const int id = input->fingerFor(touch.identifier, starting);
        if (id < 0) continue;  // a finger that went down before the game listened
        ids.push_back(id);
        points.push_back(input->toFrame(box, touch.clientX, touch.clientY));
        // Freed only after the id has been copied into ids, so this Up still carries it and the
        // next touchstart may reuse it.
        if (ending) input->fingers_.erase(touch.identifier);
    }
    if (ids.empty()) return true;
    const InputFeed::Phase phase = starting ? InputFeed::Phase::Down
                                   : ending ? InputFeed::Phase::Up
                                            : InputFeed::Phase::Move;
    InputFeed::touches(phase, ids, points);
    return true;
}

// Returning true keeps the browser from its default action, so events that are not part of a drag
// return false and leave the rest of the page working.
EM_BOOL WebInput::onMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    if (!input->enabled_) return false;
    const engine::Vec2 at = input->toFrame(input->canvasBox(), event->clientX, event->clientY);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0) return false;
            input->mouse_.press(at, input->frame_, event->ctrlKey);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!input->mouse_.isDown()) return false;
            // Ctrl is read again on each move, so pressing or letting go of it in mid-drag is
            // passed on before the new position.
            input->mouse_.setMirror(event->ctrlKey, input->frame_);
            input->mouse_.move(at, input->frame_);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // A release whose press began elsewhere on the page also arrives here, and is ignored
            // because no drag is down.
            if (event->button != 0 || !input->mouse_.isDown()) return false;
            input->mouse_.release(at, input->frame_);
            return true;
        default: return false;
    }
}

// Key-up, repeats and presses while disabled are swallowed too, but only the first key-down of a
// press reaches the game.
EM_BOOL WebInput::onKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    const bool back = std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "Backspace") == 0;
    if (!back) return false;
    // Backspace must not take the browser back a page, even when held.
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat && input->enabled_) InputFeed::backKey();
    return true;
}
