// The canvas's WebGL context: creation, and its loss and return.
#include "html5_gl_context.h"

#include <emscripten/html5.h>

#include <utility>

#include "engine/log.h"

namespace engine {

// Builds a WebGL 1 context on a page canvas and follows its loss and return. Creation sizes the
// canvas, makes the context current, then hands the browser a raw pointer to the object for its
// two event callbacks. These flip the lost flag, and the restored one also runs the caller's
// listener. The object must therefore stay at its address until the destructor has unhooked both
// callbacks.
std::unique_ptr<Html5GlContext> Html5GlContext::create(const std::string& canvasSelector, int width, int height,
                                                       std::function<void()> onRestored) {
    std::unique_ptr<Html5GlContext> context(new Html5GlContext());
    context->selector_ = canvasSelector;
    context->width_ = width;
    context->height_ = height;
    context->restored_ = std::move(onRestored);

    if (emscripten_set_canvas_element_size(canvasSelector.c_str(), width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
        logError("webgl: no canvas %s on the page", canvasSelector.c_str());
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Version 1.0 here is WebGL's own number, and WebGL 1 corresponds to OpenGL ES 2.
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The frame is opaque and drawn whole every frame; the page behind it
    // must not show through where the game draws with a clear alpha.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    // The browser may discard the buffer's contents once it has shown them, so a frame cannot
    // build on the previous one.
    attributes.preserveDrawingBuffer = false;
    attributes.enableExtensionsByDefault = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    // Errors come back as zero or negative values, so only a positive handle is a context; the
    // destructor tests for the same thing.
    if (handle <= 0) {
        logError("webgl: the browser gives no WebGL 1 context (error %d)", static_cast<int>(handle));
        return nullptr;
    }
    context->handle_ = static_cast<int>(handle);
    if (!context->makeCurrent()) return nullptr;
    emscripten_set_webglcontextlost_callback(canvasSelector.c_str(), context.get(), false, &Html5GlContext::onLost);
    emscripten_set_webglcontextrestored_callback(canvasSelector.c_str(), context.get(), false,
                                                 &Html5GlContext::onRestored);
    return context;
}

// Unhooks the callbacks first, so no event can reach a deleted object. This also runs when
// creation fails halfway, with handle_ still 0 if no context was made.
Html5GlContext::~Html5GlContext() {
    emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, false, nullptr);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, false, nullptr);
    if (handle_ > 0) emscripten_webgl_destroy_context(handle_);
}

bool Html5GlContext::makeCurrent() {
    if (emscripten_webgl_make_context_current(handle_) != EMSCRIPTEN_RESULT_SUCCESS) {
        logError("webgl: the context cannot be made current");
        return false;
    }
    return true;
}

EM_BOOL Html5GlContext::onLost(int, const void*, void* self) {
    auto* context = static_cast<Html5GlContext*>(self);
    context->lost_ = true;
    log("webgl: context lost; waiting for the browser to give it back");
    // Handled: the browser then offers the context back instead of leaving
    // the canvas dead.
    return true;
}

EM_BOOL Html5GlContext::onRestored(int, const void*, void* self) {
    auto* context = static_cast<Html5GlContext*>(self);
    context->lost_ = false;
    log("webgl: context restored");
    // The flag is already cleared, so a listener that asks lost() while rebuilding its GL objects
    // gets false.
    if (context->restored_) context->restored_();
    return true;
}

}  // namespace engine
