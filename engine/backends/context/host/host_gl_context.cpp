// The host's GL context: only the question whether one is current.
#include "host_gl_context.h"

#include <EGL/egl.h>

#include "engine/log.h"

namespace engine {

bool HostGlContext::contextIsCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

bool HostGlContext::makeCurrent() {
    if (contextIsCurrent()) return true;
    logError("GL: the host has no context current on this thread");
    return false;
}

}  // namespace engine
