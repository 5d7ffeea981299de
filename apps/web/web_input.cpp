// Touches, mouse and keys from the page.
#include "web_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "input_feed.h"

namespace {

struct CanvasBox {
    double left = 0, top = 0, width = 1, height = 1;
};

// Where the canvas is, in the page's CSS pixels, now (the page letterboxes it
// and moves it when the window changes).
CanvasBox canvasBox(const char* selector) {
    CanvasBox box;
    emscripten_get_element_css_size(selector, &box.width, &box.height);
    box.left = EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().left; },
                             selector);
    box.top = EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().top; },
                            selector);
    return box;
}

}  // namespace

void WebInput::attach(const char* canvasSelector, engine::Size frame) {
    canvas_ = canvasSelector;
    frame_ = frame;
    emscripten_set_touchstart_callback(canvas_, this, false, &WebInput::onTouch);
    emscripten_set_touchmove_callback(canvas_, this, false, &WebInput::onTouch);
    emscripten_set_touchend_callback(canvas_, this, false, &WebInput::onTouch);
    emscripten_set_touchcancel_callback(canvas_, this, false, &WebInput::onTouch);
    emscripten_set_mousedown_callback(canvas_, this, false, &WebInput::onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebInput::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebInput::onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebInput::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebInput::onKey);
}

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

void WebInput::forget() {
    mouse_.forget();
    fingers_.clear();
}

engine::Vec2 WebInput::toFrame(double cssX, double cssY) const {
    const CanvasBox box = canvasBox(canvas_);
    const double x = (cssX - box.left) * frame_.width / std::max(box.width, 1.0);
    const double y = (cssY - box.top) * frame_.height / std::max(box.height, 1.0);
    return {static_cast<float>(std::clamp(x, 0.0, static_cast<double>(frame_.width))),
            static_cast<float>(std::clamp(y, 0.0, static_cast<double>(frame_.height)))};
}

int WebInput::fingerFor(long identifier, bool starting) {
    if (auto found = fingers_.find(identifier); found != fingers_.end()) return found->second;
    if (!starting) return -1;
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; });
        if (!taken) break;
    }
    fingers_[identifier] = id;
    return id;
}

EM_BOOL WebInput::onTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    // Taken: no scrolling, no zoom, no mouse events made up from the touch.
    if (!input->enabled_) return true;
    const bool starting = eventType == EMSCRIPTEN_EVENT_TOUCHSTART;
    const bool ending = eventType == EMSCRIPTEN_EVENT_TOUCHEND || eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL;
    std::vector<int> ids;
    std::vector<engine::Vec2> points;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const int id = input->fingerFor(touch.identifier, starting);
        if (id < 0) continue;  // a finger that went down before the game listened
        ids.push_back(id);
        points.push_back(input->toFrame(touch.clientX, touch.clientY));
        if (ending) input->fingers_.erase(touch.identifier);
    }
    if (ids.empty()) return true;
    const InputFeed::Phase phase = starting ? InputFeed::Phase::Down
                                   : ending ? InputFeed::Phase::Up
                                            : InputFeed::Phase::Move;
    InputFeed::touches(phase, ids, points);
    return true;
}

EM_BOOL WebInput::onMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    if (!input->enabled_) return false;
    const engine::Vec2 at = input->toFrame(event->clientX, event->clientY);
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button != 0) return false;
            input->mouse_.press(at, input->frame_, event->ctrlKey);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!input->mouse_.isDown()) return false;
            input->mouse_.setMirror(event->ctrlKey, input->frame_);
            input->mouse_.move(at, input->frame_);
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0 || !input->mouse_.isDown()) return false;
            input->mouse_.release(at, input->frame_);
            return true;
        default: return false;
    }
}

EM_BOOL WebInput::onKey(int eventType, const EmscriptenKeyboardEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    const bool back = std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "Backspace") == 0;
    if (!back) return false;
    // Backspace must not take the browser back a page, even when held.
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat && input->enabled_) InputFeed::backKey();
    return true;
}
