// The application object the platform drives: launch, background, foreground.
//
// Exactly one exists at a time; constructing it makes it the shared instance.
// The platform creates the game's subclass once, calls run() (which calls
// onLaunch) and forwards the host's pause and resume. Game thread only.
#pragma once

namespace engine {

class Application {
public:
    // The live instance, or null.
    static Application* shared();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Builds the first scene; false stops the launch.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}

    // Calls onLaunch once; later calls do nothing and return the first result.
    bool run();
    bool hasLaunched() const { return launched_; }

private:
    bool launched_ = false;
    bool launchResult_ = false;
};

}  // namespace engine
