// Reference counts of initialised EGL displays.
//
// An EGL display is one object per process and platform: eglTerminate on it
// ends every context made on it. Each off-screen context takes a reference when
// it initialises a display and terminates it only when the last one goes.
// Thread-safe.
#pragma once

#include <EGL/egl.h>

namespace engine {

class EglDisplayRefs {
public:
    // eglInitialize on the first reference. False when EGL cannot initialise it.
    static bool acquire(EGLDisplay display);
    // eglTerminate when the last reference is released.
    static void release(EGLDisplay display);
};

}  // namespace engine
