// The director: owns the frame loop, the scene stack, the input queue and the
// renderer, and knows the view and the render device.
//
// One frame (stepFrame) runs in this fixed order: (1) a pending scene change is
// applied, (2) queued input is delivered, (3) the scheduler, (4) the action
// manager, (5) drawing (begin frame, visit the running scene, flush, end frame),
// (6) the autorelease pool is drained. Scene changes requested at any time take
// effect at the start of the next frame. While paused, steps (3) and (4) are
// skipped; drawing goes on. While the animation is stopped (the app is in the
// background) a step only drains the pool: time does not advance, nothing is
// drawn, queued input is dropped and touches still down are cancelled, so no
// stale press fires when the app comes back.
//
// Game thread only: the platform queues input from the game thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "engine/renderer.h"

namespace engine {

class Node;
class NullRenderDevice;  // the built-in device (engine/backends/render/null)
class Scene;
class Touch;
class View;

enum class Projection {
    TwoD,    // orthographic over the design size
    ThreeD,  // perspective whose z = 0 plane shows the design size exactly
};

class Director {
public:
    static Director& shared();
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- Device and view ----------------------------------------------------
    // Not owned; null selects the built-in null device. Textures made for the
    // previous device become stale (they draw nothing).
    void setRenderDevice(RenderDevice* device);
    RenderDevice* renderDevice() const { return renderer_.device(); }
    NullRenderDevice& nullDevice() { return *nullDevice_; }
    Renderer& renderer() { return renderer_; }

    // Retained. Null until the platform attaches one; until then the director
    // behaves as if a kDefaultFrameSize surface were attached.
    void setView(View* view);
    View* view() const { return view_; }
    static constexpr Size kDefaultFrameSize{320, 480};

    // The design size in points (the window every scene lays out in).
    Size winSize() const;
    // The surface in device pixels.
    Size frameSize() const;
    // View point (pixels, y down) to scene point (design points, y up).
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 scenePoint) const;

    void setContentScaleFactor(float factor) { contentScale_ = factor; }
    float contentScaleFactor() const { return contentScale_; }
    // Seconds per frame wanted by the real-time loop.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    void setProjection(Projection projection) { projection_ = projection; }
    Projection projection() const { return projection_; }
    Mat4 projectionMatrix() const;

    // --- Scenes -------------------------------------------------------------
    void runWithScene(Scene* scene);
    // A TransitionScene may be given to animate the change.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the director.
    void popScene();
    void popToRootScene();
    // Ends the running scenes at the start of the next frame; hasEnded() then.
    void end();
    bool hasEnded() const { return ended_; }

    Scene* runningScene() const { return running_; }
    // The scene that becomes the running one at the next frame, or null.
    Scene* pendingScene() const { return next_; }
    // The top of the scene stack: the scene that runs once the changes asked
    // for so far are applied (null when the stack is empty).
    Scene* topScene() const { return stack_.empty() ? nullptr : stack_.back(); }
    std::size_t sceneStackSize() const { return stack_.size(); }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // --- Input (delivered at the start of the next frame) -------------------
    // ids and viewPoints are parallel lists (device pixels, y down). Every
    // platform's touches come through here, so whatever a host sends stays a
    // number the game can work with: a touch whose point is not finite (NaN,
    // infinity) is dropped, logged once (an end or cancel still ends the touch,
    // where it last was), and a point is clamped to kMaxTouchCoordinate either
    // way, where a float still holds every whole pixel.
    static constexpr float kMaxTouchCoordinate = 16777216.0f;
    void queueTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void queueTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void queueTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void queueTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void queueBackKey();
    std::size_t queuedInputCount() const;
    std::size_t activeTouchCount() const;

    // --- Frame loop ---------------------------------------------------------
    // One frame of dt seconds (see the order above). A double, so that the
    // clock and the sound output stepped by it sum 1/60 s steps without drift.
    void stepFrame(double dt);
    // Simulated seconds stepped since the start (or the last reset).
    double totalTime() const { return totalTime_; }
    std::uint64_t frameCount() const { return frames_; }
    // Wall milliseconds the last stepped frame spent before drawing (scene
    // change, input, timers, actions) and drawing (visit, flush, end frame).
    double lastUpdateMs() const { return lastUpdateMs_; }
    double lastDrawMs() const { return lastDrawMs_; }
    // While off, a step leaves out drawing (5) altogether: no scene is visited
    // and the device sees no frame. For a null device whose frames nobody
    // looks at (a headless run without screenshots or statistics); on by default.
    void setDrawsFrames(bool on) { drawsFrames_ = on; }
    bool drawsFrames() const { return drawsFrames_; }

    // A node drawn over every scene, in window points (a statistics overlay).
    // Retained; null removes it. It is drawn only: it gets no time or touches.
    void setOverlay(Node* overlay);
    Node* overlay() const { return overlay_; }

    // Tests: ends the running scene and clears the scheduler, the action
    // manager, the dispatchers, the caches, the input and the pool, so that
    // Ref::liveCount() is back to its baseline; the director's own settings
    // (view, device, pause, projection, intervals) return to their defaults.
    void reset();

private:
    struct InputEvent;
    void applyPendingScene();
    void purgeScenes();
    void processInput();
    void cancelActiveTouches();
    void drawFrame();
    void queue(int kind, const std::vector<int>& ids, const std::vector<Vec2>& viewPoints);
    void traceSceneStart(Scene* scene) const;
    static void drainPool();

    std::unique_ptr<NullRenderDevice> nullDevice_;
    Renderer renderer_;
    View* view_ = nullptr;  // retained
    View* defaultView_ = nullptr;  // retained
    float contentScale_ = 1;
    double animationInterval_ = 1.0 / 60;
    Projection projection_ = Projection::TwoD;

    std::vector<Scene*> stack_;  // retained
    Scene* running_ = nullptr;   // retained
    Scene* next_ = nullptr;      // not retained: always on the stack
    bool sendCleanupToScene_ = false;
    bool purgePending_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool animating_ = true;

    std::vector<InputEvent> input_;
    bool nonFiniteTouchLogged_ = false;
    std::vector<std::pair<int, Touch*>> touches_;  // active touches by id, retained

    double totalTime_ = 0;
    std::uint64_t frames_ = 0;
    double lastUpdateMs_ = 0;
    double lastDrawMs_ = 0;
    bool drawsFrames_ = true;
    Node* overlay_ = nullptr;  // retained
};

}  // namespace engine
