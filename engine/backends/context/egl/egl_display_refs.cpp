// Process-wide reference counts of EGL displays (see the header for why).
#include "egl_display_refs.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

// Counts the holders of each EGL display under one process-wide lock, so that the first acquire
// initialises the display and the last release terminates it.
struct Refs {
    std::mutex mutex;
    std::map<EGLDisplay, int> counts;
};

Refs& refs() {
    static Refs r;
    return r;
}

}  // namespace

bool EglDisplayRefs::acquire(EGLDisplay display) {
    Refs& r = refs();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A display not seen before starts at 0 here. A failed eglInitialize erases that entry again,
    // so entries left in the map count at least 1.
    int& count = r.counts[display];
    if (count == 0) {
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor)) {
            r.counts.erase(display);
            return false;
        }
    }
    ++count;
    return true;
}

void EglDisplayRefs::release(EGLDisplay display) {
    Refs& r = refs();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.counts.find(display);
    if (it == r.counts.end()) return;
    if (--it->second == 0) {
        r.counts.erase(it);
        eglTerminate(display);
    }
}

}  // namespace engine
