// Off-screen OpenGL ES 2 context: EGL surfaceless, else a pbuffer.
#include "egl_offscreen_context.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/log.h"

namespace engine {
namespace {

// Builds an OpenGL ES 2 context without a window, first on the surfaceless platform and, when any
// step of that fails, on a pbuffer of the default display. Both routes initialise a display,
// choose a config, create the context and make it current, in that order; the surfaceless one then
// adds a framebuffer object to draw into. What a route has made so far sits in the members, so
// releaseEgl() can undo a half-finished attempt. A frameFbo_ of 0 means the pbuffer is the frame.
// Resizing makes the new frame before it deletes the old one.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    // One name may be the beginning of another, so a hit counts only as a whole word. Looking for
    // "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and
    // is passed over; the second has a space before it and the terminator after it, so the result
    // is true.
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        // The test for the list's start comes first, so p[-1] is never read before the string.
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// An EGL display is one object per process and platform; eglTerminate would end
// every context made on it (two devices may live in one process), so displays
// stay initialised until the process ends. eglInitialize again is harmless.
bool initialiseDisplay(EGLDisplay display) {
    EGLint major = 0, minor = 0;
    return display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor);
}

const EGLint kContextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

EGLConfig chooseConfig(EGLDisplay display) {
    const EGLint attribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                              EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                              // A 2D game draws in order: no depth or stencil buffer to clear and keep.
                              EGL_DEPTH_SIZE, 0, EGL_STENCIL_SIZE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // A query that matches nothing still succeeds, with a count of 0, so the count is checked as
    // well as the result.
    if (!eglChooseConfig(display, attribs, &config, 1, &count) || count < 1) return nullptr;
    return config;
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("EGL: frame size %dx%d is not usable", width, height);
        return nullptr;
    }
    std::unique_ptr<EglOffscreenContext> c(new EglOffscreenContext());
    bool ok = c->initSurfaceless(width, height);
    if (!ok) {
        // A failed surfaceless attempt may leave a context or a current binding behind. Clearing
        // them here lets initPbuffer() start from empty members instead of overwriting handles
        // that nobody would destroy.
        c->releaseEgl();
        ok = c->initPbuffer(width, height);
    }
    if (ok) {
        log("EGL: off-screen OpenGL ES 2 context (%s), frame %dx%d", c->platform(), width, height);
        return c;
    }
    c->releaseEgl();
    logError("EGL: no OpenGL ES 2 context could be created (surfaceless and pbuffer both failed)");
    return nullptr;
}

bool EglOffscreenContext::initSurfaceless(int width, int height) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The client extension string is null where EGL has no client extensions; hasExtension() takes
    // that as not found, which leads to the pbuffer.
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") ||
        !hasExtension(clientExtensions, "EGL_EXT_platform_base")) {
        log("EGL: no surfaceless platform, trying a pbuffer");
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return false;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (!initialiseDisplay(display)) {
        log("EGL: the surfaceless display does not initialise (0x%x)", eglGetError());
        return false;
    }
    // Stored before the remaining steps, because releaseEgl() does nothing while display_ is unset
    // and a later failure would then leave the context behind.
    display_ = display;
    // surface_ stays EGL_NO_SURFACE on this route, and making a context current without a surface
    // is allowed only with this extension.
    if (!hasExtension(eglQueryString(display_, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        log("EGL: surfaceless display without EGL_KHR_surfaceless_context");
        return false;
    }
    EGLConfig config = chooseConfig(display_);
    if (!config || !createContext(config)) return false;
    surfaceless_ = true;
    if (!makeCurrent()) return false;
    // Needs the context current, since it makes GL objects. The size members are set only after it
    // succeeds.
    if (!createFrameFbo(width, height)) return false;
    width_ = width;
    height_ = height;
    return true;
}

bool EglOffscreenContext::initPbuffer(int width, int height) {
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (!initialiseDisplay(display)) {
        log("EGL: the default display does not initialise (0x%x)", eglGetError());
        return false;
    }
    display_ = display;
    EGLConfig config = chooseConfig(display_);
    if (!config || !createContext(config)) return false;
    const EGLint attribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    // The surface must exist before makeCurrent(), which binds surface_ for both drawing and
    // reading.
    surface_ = eglCreatePbufferSurface(display_, config, attribs);
    if (surface_ == EGL_NO_SURFACE) {
        log("EGL: no pbuffer of %dx%d (0x%x)", width, height, eglGetError());
        return false;
    }
    surfaceless_ = false;
    if (!makeCurrent()) return false;
    width_ = width;
    height_ = height;
    return true;
}

bool EglOffscreenContext::createContext(EGLConfig config) {
    // eglCreateContext makes a context for the API bound to the calling thread, so OpenGL ES is
    // bound first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return false;
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, kContextAttribs);
    if (context_ == EGL_NO_CONTEXT) {
        log("EGL: eglCreateContext failed (0x%x)", eglGetError());
        return false;
    }
    // Kept for resizeFrame(), whose replacement pbuffer has to be compatible with this context.
    config_ = config;
    return true;
}

EglOffscreenContext::~EglOffscreenContext() {
    // GL names can be deleted only with their context current, so the frame goes before the EGL
    // objects do.
    if (context_ != EGL_NO_CONTEXT && makeCurrent()) destroyFrameFbo();
    releaseEgl();
}

void EglOffscreenContext::releaseEgl() {
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first. Another context that is current on this thread is left alone.
    if (eglGetCurrentContext() == context_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    display_ = EGL_NO_DISPLAY;
    context_ = EGL_NO_CONTEXT;
    surface_ = EGL_NO_SURFACE;
    // The names are only forgotten here; no GL call is possible once the context is gone.
    frameFbo_ = frameColour_ = 0;
}

bool EglOffscreenContext::makeCurrent() {
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        logError("EGL: eglMakeCurrent failed (0x%x)", eglGetError());
        return false;
    }
    return true;
}

void EglOffscreenContext::present() { glFinish(); }

bool EglOffscreenContext::createFrameFbo(int width, int height) {
    GLuint colour = 0, fbo = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // OpenGL ES 2 samples a texture whose sides are not powers of two, such as 640x480, only with
    // clamped edges and a filter without mipmaps. With other settings it would read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // On failure the new objects are deleted and the members stay untouched, so resizeFrame() can
    // go on with the old frame's names. On success the new framebuffer is left bound.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("EGL: the %dx%d frame framebuffer is incomplete (0x%x)", width, height, status);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &colour);
        return false;
    }
    // A fresh frame reads as transparent black, as a new window would.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    frameFbo_ = fbo;
    frameColour_ = colour;
    return true;
}

void EglOffscreenContext::destroyFrameFbo() {
    // With a pbuffer there is no framebuffer object and nothing to delete.
    if (frameFbo_ == 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Unbinds only the frame's own framebuffer; a different one that is bound stays so.
    if (static_cast<std::uint32_t>(bound) == frameFbo_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLuint fbo = frameFbo_, colour = frameColour_;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &colour);
    frameFbo_ = frameColour_ = 0;
}

bool EglOffscreenContext::resizeFrame(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // An unchanged size keeps the frame and its contents.
    if (width == width_ && height == height_) return true;
    if (!makeCurrent()) return false;
    if (surfaceless_) {
        // The old frame stays until the new one is complete.
        GLuint fbo = frameFbo_, colour = frameColour_;
        // createFrameFbo() overwrites the members when it succeeds, which is why the old names
        // were copied first.
        if (!createFrameFbo(width, height)) return false;
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &colour);
    } else {
        const EGLint attribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display_, config_, attribs);
        if (surface == EGL_NO_SURFACE) {
            logError("EGL: no pbuffer of %dx%d (0x%x)", width, height, eglGetError());
            return false;
        }
        EGLSurface old = surface_;
        // makeCurrent() binds whatever surface_ holds, so the new pbuffer goes in before the call.
        // If that fails, the old one is put back, the new one destroyed and the old one made
        // current again.
        surface_ = surface;
        if (!makeCurrent()) {
            surface_ = old;
            eglDestroySurface(display_, surface);
            makeCurrent();
            return false;
        }
        eglDestroySurface(display_, old);
    }
    width_ = width;
    height_ = height;
    return true;
}

std::string EglOffscreenContext::renderer() const {
    const GLubyte* s = glGetString(GL_RENDERER);
    // glGetString gives null on failure, for instance without a current context, and a std::string
    // must not be built from null.
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace engine
