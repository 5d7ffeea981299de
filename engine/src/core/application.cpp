// The one application instance and its launch.
#include "engine/application.h"

#include "engine/log.h"

namespace engine {
namespace {
// Remembers the most recently constructed application for shared() and runs its launch hook at
// most once, handing later run() calls the stored result.
Application* gApplication = nullptr;
}

Application* Application::shared() { return gApplication; }

Application::Application() {
    if (gApplication) logError("Application: a second application replaces the first");
    gApplication = this;
}

Application::~Application() {
    // A replaced application must not clear its successor's registration.
    if (gApplication == this) gApplication = nullptr;
}

bool Application::run() {
    if (launched_) return launchResult_;
    launched_ = true;
    launchResult_ = onLaunch();
    return launchResult_;
}

}  // namespace engine
