// The frame loop, scene stack, input queue and drawing of the running scene.
#include "engine/director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/action_manager.h"
#include "engine/audio.h"
#include "engine/background_write.h"
#include "engine/clock.h"
#include "engine/http_client.h"
#include "engine/keypad_dispatcher.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/touch.h"
#include "engine/touch_dispatcher.h"
#include "engine/transition_scene.h"
#include "engine/view.h"
#include "null_render_device.h"
#include "render/canvas_pool.h"

namespace engine {

// Runs the game one frame at a time: stepFrame carries out a due purge, brings in the next scene,
// delivers queued input, advances timers and actions, draws, then drains the autorelease pool.
// Scene calls change the stack at once but only record next_, so the running scene changes in a
// later step. The stack and running_ each hold their own retain, while next_ borrows the stack's.
// Input is queued in the same way, and touches_ keeps one retained Touch for each id that is down.
enum InputKind { kBegin, kMove, kEnd, kCancel, kBack };

struct Director::InputEvent {
    int kind;
    std::vector<int> ids;
    std::vector<Vec2> points;
};

Director& Director::shared() {
    static Director director;
    return director;
}

// The null device and default view let drawing and size queries work before real ones are set.
// nullDevice_ has to be declared before renderer_ in the class, since renderer_ takes its pointer
// here.
Director::Director() : nullDevice_(std::make_unique<NullRenderDevice>()), renderer_(nullDevice_.get()) {
    defaultView_ = new View(kDefaultFrameSize);
}

// Only the shared instance exists; at process exit the objects it still holds
// are left to the operating system (their destructors use other singletons).
Director::~Director() = default;

// --- Device and view ----------------------------------------------------------

void Director::setRenderDevice(RenderDevice* device) {
    renderer_.setDevice(device ? device : nullDevice_.get());
}

void Director::setView(View* view) {
    if (view == view_) return;
    // Retained before the old view is released, in case the old one holds the last reference to
    // it.
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

Size Director::winSize() const { return (view_ ? view_ : defaultView_)->designResolutionSize(); }

Size Director::frameSize() const { return (view_ ? view_ : defaultView_)->frameSize(); }

Vec2 Director::convertToGL(Vec2 viewPoint) const { return (view_ ? view_ : defaultView_)->convertToScene(viewPoint); }

Vec2 Director::convertToUI(Vec2 scenePoint) const { return (view_ ? view_ : defaultView_)->convertToView(scenePoint); }

Mat4 Director::projectionMatrix() const {
    const Size s = winSize();
    // Design units map straight onto the frame with the origin at the bottom left; z outside -1024
    // to 1024 is clipped.
    if (projection_ == Projection::TwoD) return Mat4::orthographic(0, s.width, 0, s.height, -1024, 1024);
    // Eye on the centre line at the distance where a 60 degree field of view
    // shows exactly the design height at z = 0.
    const float zEye = s.height / 1.1566f;
    // For a design height of 320, zEye is about 276.7 and the far plane about 1936.7, so content
    // stays visible down to 1660 units behind z = 0.
    const Mat4 p = Mat4::perspective(60, s.width / s.height, 0.5f, zEye + s.height / 2 + 1500);
    const Mat4 v = Mat4::lookAt(s.width / 2, s.height / 2, zEye, s.width / 2, s.height / 2, 0, 0, 1, 0);
    return p * v;
}

// --- Scenes -------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("Director::runWithScene: the scene is null");
        return;
    }
    // The stack is checked too, because a scene pushed during this frame is on it before running_
    // is set.
    if (running_ || !stack_.empty()) {
        logError("Director::runWithScene: a scene is already running; use replaceScene");
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: the scene is null");
        return;
    }
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // Retaining first keeps the scene alive when it replaces itself. The outgoing scene, if
    // running, survives the release below through the retain held by running_.
    scene->retain();
    stack_.back()->release();
    stack_.back() = scene;
    // The replaced scene has lost its place on the stack, so the switch also cleans it up.
    // pushScene clears the flag instead, because a covered scene will be shown again.
    sendCleanupToScene_ = true;
    next_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logError("Director::pushScene: the scene is null");
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    sendCleanupToScene_ = false;
    next_ = scene;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.back()->release();
    stack_.pop_back();
    // Popping the last scene ends the run. end() only sets a flag, so the scene keeps running
    // until the next stepFrame purges it.
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

void Director::popToRootScene() {
    if (stack_.size() <= 1) {
        if (stack_.size() == 1 && stack_.back() != running_) next_ = stack_.back();
        return;
    }
    // Scenes between the root and the top were entered once and left without
    // clean-up when something was pushed over them; they are cleaned up now.
    while (stack_.size() > 1) {
        Scene* top = stack_.back();
        stack_.pop_back();
        // The running scene is skipped because applyPendingScene exits it and cleans it up when
        // the root takes over; doing so here would run those callbacks twice.
        if (top != running_) {
            if (top->isRunning()) top->onExit();
            top->cleanup();
        }
        top->release();
    }
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

void Director::end() { purgePending_ = true; }

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() { animating_ = true; }

// Moves the stage from running_ to next_: the old scene exits, the new one is retained, the old
// one is released, and the new one enters. next_ is cleared first, so a scene change requested by
// one of these callbacks is kept and waits for the following frame.
void Director::applyPendingScene() {
    Scene* next = next_;
    next_ = nullptr;
    if (!next || next == running_) return;

    Scene* old = running_;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old);
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A transition keeps its outgoing scene on stage until it finishes.
    if (old && !nextIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_) old->cleanup();
    }
    next->retain();
    running_ = next;
    // Worked out before old is released, because oldTransition is the same object and may die with
    // it. An incoming scene that the transition has already entered gets only the did-finish call
    // below, not a second onEnter.
    const bool enteredByTransition = oldTransition && oldTransition->incoming() == next && next->isRunning();
    if (old) old->release();

    if (enteredByTransition) {
        next->onEnterTransitionDidFinish();
        return;
    }
    if (auto* t = dynamic_cast<TransitionScene*>(next)) traceSceneStart(t->incoming());
    else traceSceneStart(next);
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// A bare Scene tells little in the trace, so the class name of its first child is reported
// instead; an empty one is still traced as Scene.
void Director::traceSceneStart(Scene* scene) const {
    if (!scene) return;
    const char* name = scene->className();
    if (std::strcmp(name, "Scene") == 0 && !scene->children().empty()) name = scene->children().front()->className();
    traceEvent("scene", name);
}

// Takes down the running scene first, then the rest of the stack. The running scene is usually on
// the stack as well, so the loop skips its exit and clean-up but still gives back the stack's
// retain; the retain that running_ held goes last. Clearing next_ at the end drops any switch that
// was waiting.
void Director::purgeScenes() {
    purgePending_ = false;
    Scene* running = running_;
    running_ = nullptr;
    if (running) {
        if (running->isRunning()) running->onExit();
        running->cleanup();
    }
    std::vector<Scene*> stack;
    stack.swap(stack_);
    for (Scene* s : stack) {
        if (s != running) {
            if (s->isRunning()) s->onExit();
            s->cleanup();
        }
        s->release();
    }
    if (running) running->release();
    next_ = nullptr;
    ended_ = true;
}

// --- Input --------------------------------------------------------------------

namespace {

bool isFinite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void Director::queue(int kind, const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    const std::size_t n = std::min(ids.size(), viewPoints.size());
    InputEvent e{kind, {}, {}};
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 p = viewPoints[i];
        if (!isFinite(p)) {
            if (!nonFiniteTouchLogged_)
                logWarning("input: a touch at a point that is not a number was dropped (further ones are dropped "
                           "without a word)");
            nonFiniteTouchLogged_ = true;
            // A finger that goes down or moves nowhere is not heard; one that
            // lifts nowhere still lifts, where it last was (processInput).
            if (kind == kBegin || kind == kMove) continue;
            p = Vec2(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
        } else {
            p = Vec2(std::clamp(p.x, -kMaxTouchCoordinate, kMaxTouchCoordinate),
                     std::clamp(p.y, -kMaxTouchCoordinate, kMaxTouchCoordinate));
        }
        e.ids.push_back(ids[i]);
        e.points.push_back(p);
    }
    if (e.ids.empty()) return;
    input_.push_back(std::move(e));
}

void Director::queueTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    queue(kBegin, ids, viewPoints);
}
void Director::queueTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    queue(kMove, ids, viewPoints);
}
void Director::queueTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    queue(kEnd, ids, viewPoints);
}
void Director::queueTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& viewPoints) {
    queue(kCancel, ids, viewPoints);
}
void Director::queueBackKey() { input_.push_back(InputEvent{kBack, {}, {}}); }

std::size_t Director::queuedInputCount() const { return input_.size(); }
std::size_t Director::activeTouchCount() const { return touches_.size(); }

void Director::processInput() {
    std::vector<InputEvent> events;
    events.swap(input_);  // input queued by the callbacks waits for the next frame
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    for (InputEvent& e : events) {
        if (e.kind == kBack) {
            KeypadDispatcher::shared().dispatchBackKey();
            continue;
        }
        TouchSet set;
        std::vector<RefPtr<Touch>> keep;  // touches that end live through their callbacks
        for (std::size_t i = 0; i < e.ids.size(); ++i) {
            const int id = e.ids[i];
            auto it = std::find_if(touches_.begin(), touches_.end(), [id](auto& p) { return p.first == id; });
            if (e.kind == kBegin) {
                if (it != touches_.end()) continue;  // already down: a repeated begin is ignored
                auto* t = new Touch(id);
                t->setStart(e.points[i], convertToGL(e.points[i]));
                touches_.emplace_back(id, t);
                set.push_back(t);
                continue;
            }
            if (it == touches_.end()) continue;  // never began (or began while in the background)
            Touch* t = it->second;
            const Vec2 at = isFinite(e.points[i]) ? e.points[i] : t->locationInView();
            t->moveTo(at, convertToGL(at));
            set.push_back(t);
            if (e.kind == kEnd || e.kind == kCancel) {
                keep.emplace_back(t);
                t->release();
                touches_.erase(it);
            }
        }
        if (set.empty()) continue;
        switch (e.kind) {
            case kBegin: dispatcher.touchesBegan(set); break;
            case kMove: dispatcher.touchesMoved(set); break;
            case kEnd: dispatcher.touchesEnded(set); break;
            default: dispatcher.touchesCancelled(set); break;
        }
    }
}

// Ends every touch with a single cancel call. After this, moves and ends that arrive for the old
// ids are ignored by processInput, which no longer finds them.
void Director::cancelActiveTouches() {
    if (touches_.empty()) return;
    TouchSet set;
    std::vector<RefPtr<Touch>> keep;
    for (auto& [id, t] : touches_) {
        set.push_back(t);
        keep.emplace_back(t);
        t->release();
    }
    touches_.clear();
    TouchDispatcher::shared().touchesCancelled(set);
}

// --- Frame loop -----------------------------------------------------------------

namespace {
// Wall time a frame may spend uploading pictures that finished decoding and
// decoding waiting ones beside the workers: a new scene asks for all of its
// pictures at once, and the frame that builds it has time to spare.
constexpr double kUploadBudgetMs = 8.0;
}  // namespace

void Director::stepFrame(double dt) {
    if (purgePending_) purgeScenes();
    if (!animating_) {
        finishBackgroundWrites();
        input_.clear();
        cancelActiveTouches();
        drainPool();
        return;
    }
    ++frames_;
    totalTime_ += dt;
    const auto updateStart = std::chrono::steady_clock::now();
    // Files written off the game thread in the frame before are reported
    // here, so that their trace lines come in the same place in every run.
    finishBackgroundWrites();
    Clock::shared().advance(dt);
    Audio::shared().advance(dt);

    // (1) scene change
    if (next_) applyPendingScene();
    // (2) input
    processInput();
    HttpClient::shared().dispatchResponses();

    // (3) timers, (4) actions
    if (!paused_) {
        Scheduler::shared().update(static_cast<float>(dt));
        ActionManager::shared().update(static_cast<float>(dt));
    }
    // Pictures decoded off the game thread go to the device a few at a time.
    TextureCache::shared().finishDecoded(kUploadBudgetMs);
    // (5) drawing
    const auto drawStart = std::chrono::steady_clock::now();
    if (drawsFrames_) drawFrame();
    const auto drawEnd = std::chrono::steady_clock::now();
    lastUpdateMs_ = std::chrono::duration<double, std::milli>(drawStart - updateStart).count();
    lastDrawMs_ = std::chrono::duration<double, std::milli>(drawEnd - drawStart).count();
    // (6) objects autoreleased during the frame
    drainPool();
}

void Director::drawFrame() {
    const Size frame = frameSize();
    renderer_.beginFrame(static_cast<int>(frame.width), static_cast<int>(frame.height), projectionMatrix());
    renderer_.clear(Color4F{0, 0, 0, 1});
    if (running_) running_->visit(renderer_, Mat4::identity());
    // Visited after the scene and therefore drawn over it. The director retains the overlay
    // itself, so it outlasts scene changes.
    if (overlay_) overlay_->visit(renderer_, Mat4::identity());
    renderer_.endFrame();
    // Canvases that grid effects no longer draw into go back to the device.
    CanvasPool::shared().trim(false);
}

void Director::setOverlay(Node* overlay) {
    if (overlay == overlay_) return;
    if (overlay) overlay->retain();
    if (overlay_) overlay_->release();
    overlay_ = overlay;
}

// The limit of eight rounds keeps objects that go on autoreleasing others from hanging the frame;
// whatever is left waits for the next drain.
void Director::drainPool() {
    // Destructors may autorelease more objects; a few rounds settle it.
    for (int round = 0; round < 8 && AutoreleasePool::shared().pendingCount() > 0; ++round) {
        AutoreleasePool::shared().drain();
    }
}

void Director::reset() {
    finishBackgroundWrites();
    purgeScenes();
    setOverlay(nullptr);
    ended_ = false;
    input_.clear();
    nonFiniteTouchLogged_ = false;
    for (auto& [id, t] : touches_) t->release();
    touches_.clear();
    Scheduler::shared().unscheduleAll();
    Scheduler::shared().setTimeScale(1);
    ActionManager::shared().removeAllActions();
    TouchDispatcher::shared().removeAllDelegates();
    TouchDispatcher::shared().setDispatchEvents(true);
    KeypadDispatcher::shared().removeAllDelegates();
    KeypadDispatcher::shared().setDispatchEvents(true);
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
    drainPool();
    // Run the scheduler once with no time so entries flagged above are swept.
    Scheduler::shared().update(0);
    ActionManager::shared().update(0);

    paused_ = false;
    animating_ = true;
    drawsFrames_ = true;
    totalTime_ = 0;
    frames_ = 0;
    projection_ = Projection::TwoD;
    contentScale_ = 1;
    animationInterval_ = 1.0 / 60;
    setView(nullptr);
    nullDevice_ = std::make_unique<NullRenderDevice>();
    renderer_.setDevice(nullDevice_.get());
}

}  // namespace engine
