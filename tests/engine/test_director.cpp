// The director: when scene changes take effect, what each scene is told,
// transitions, pause and background, the input queue and the frame order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/handler_key.h"
#include "engine/keypad_dispatcher.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/touch_dispatcher.h"
#include "engine/transition_scene.h"
#include "engine/view.h"
#include "engine_fixture.h"
#include "null_render_device.h"

namespace {

using engine::RefPtr;
using engine::Scene;
using engine::Vec2;

// Drives the director frame by frame with scenes whose one layer writes its lifecycle, touch and
// key calls into a common event log, then compares the log, the scene trace and the live object
// count with what was asked for. Calls such as replaceScene() and queueTouchesBegin() leave their
// work for the next frame, so tests act, step() and then read; takeEvents() empties the log
// between phases. The layers reach the log through this global pointer, which is valid from SetUp
// to the end of TearDown.
std::vector<std::string>* gEvents = nullptr;

// A scene's one layer, reporting its lifecycle under a class name.
class Screen : public engine::Layer {
public:
    explicit Screen(std::string name) : name_(std::move(name)) {}
    // Reports the release itself, which lets a test tell a scene that was cleaned up from one that
    // is really gone. The pointer is checked because a layer could die when no log is set.
    ~Screen() override {
        if (gEvents) gEvents->push_back(name_ + ".destroyed");
    }
    // The instance's own name, not a fixed one: it appears in the scene trace and tells tests
    // which scene is on stage. The pointer is good as long as the layer lives.
    const char* className() const override { return name_.c_str(); }
    // The lifecycle overrides log first and then pass the call on. Without the call to Layer its
    // own handling of entering and leaving the stage would be skipped.
    void onEnter() override { note("enter"); Layer::onEnter(); }
    void onEnterTransitionDidFinish() override { note("finish"); Layer::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("start"); Layer::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); Layer::onExit(); }
    void cleanup() override { note("cleanup"); Layer::cleanup(); }
    void touchesBegan(const engine::TouchSet& t) override { touch("began", t); }
    void touchesMoved(const engine::TouchSet& t) override { touch("moved", t); }
    void touchesEnded(const engine::TouchSet& t) override { touch("ended", t); }
    void touchesCancelled(const engine::TouchSet& t) override { touch("cancelled", t); }
    void keyBackClicked() override {
        note("back");
        if (onBack) onBack();
    }

    std::vector<Vec2> points;
    std::function<void()> onBack;

private:
    void note(const char* what) {
        if (gEvents) gEvents->push_back(name_ + "." + what);
    }
    // Logs one event for the call however many touches it brings, but stores one point for each
    // touch, so the two lists can differ in length.
    void touch(const char* what, const engine::TouchSet& t) {
        note(what);
        for (auto* touch : t) points.push_back(touch->location());
    }
    std::string name_;
};

class DirectorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gEvents = &events_;
        engine::setTraceSink([this](std::string_view kind, std::string_view details) {
            // Log lines are left out so that trace_ can be compared as an exact list of scene
            // announcements.
            if (kind != "log") trace_.push_back(std::string(kind) + " " + std::string(details));
        });
    }
    // The trace sink goes first because it captures this fixture. The event pointer is cleared
    // last, so a layer destroyed during the base class's TearDown still writes into events_, which
    // is alive until the fixture itself is destroyed.
    void TearDown() override {
        engine::setTraceSink({});
        EngineTest::TearDown();
        gEvents = nullptr;
    }
    // A plain scene holding one Screen layer.
    Scene* makeScene(const std::string& name, Screen** layer = nullptr) {
        Scene* scene = Scene::create();
        auto* screen = engine::makeAutoreleased<Screen>(name);
        screen->setTouchEnabled(true);
        screen->setKeypadEnabled(true);
        scene->addChild(screen);
        // The caller gets a bare pointer that keeps nothing alive; it must not be used once the
        // scene has been destroyed.
        if (layer) *layer = screen;
        // The pool holds the scene at this point, so it has to be given to the director before the
        // next step.
        return scene;
    }
    std::vector<std::string> takeEvents() {
        std::vector<std::string> out;
        // Swapping with an empty list returns the events and clears the log in one go, so the next
        // call sees only what happened since.
        out.swap(events_);
        return out;
    }
    std::vector<std::string> events_;
    std::vector<std::string> trace_;
};

TEST_F(DirectorTest, RunningTheFirstSceneTakesEffectAtTheNextFrame) {
    Scene* splash = makeScene("SplashActivity");
    director().runWithScene(splash);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_TRUE(events_.empty());
    step();
    EXPECT_EQ(director().runningScene(), splash);
    // With no transition the two entering calls come directly after each other in the same frame.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"SplashActivity.enter", "SplashActivity.finish"}));
    EXPECT_EQ(trace_, (std::vector<std::string>{"scene SplashActivity"}));
}

TEST_F(DirectorTest, ReplacingEndsAndReleasesTheOldScene) {
    director().runWithScene(makeScene("A"));
    step();
    takeEvents();
    director().replaceScene(makeScene("B"));
    EXPECT_TRUE(events_.empty());  // nothing happens before the next frame
    step();
    // The old scene is not just off the stage but destroyed before the new one enters, so the two
    // do not overlap. Code in the new scene's onEnter cannot count on objects the old one owned.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"A.start", "A.exit", "A.cleanup", "A.destroyed", "B.enter",
                                                      "B.finish"}));
    EXPECT_EQ(trace_.back(), "scene B");
}

TEST_F(DirectorTest, TwoReplacesInOneFrameShowOnlyTheLast) {
    director().runWithScene(makeScene("A"));
    step();
    director().replaceScene(makeScene("B"));
    director().replaceScene(makeScene("C"));
    step();
    // B is dropped while still waiting: it is not announced, and it leaves no entry on the stack.
    EXPECT_EQ(trace_, (std::vector<std::string>{"scene A", "scene C"}));
    EXPECT_EQ(director().sceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    Scene* below = makeScene("Below");
    director().runWithScene(below);
    int ticks = 0;
    // Scheduled before the scene is on stage. The first step brings the scene in ahead of its
    // timer pass, which is why one step already gives one tick.
    below->schedule(engine::HandlerKey::named("tick"), [&](float) { ++ticks; });
    step();
    EXPECT_EQ(ticks, 1);
    takeEvents();

    director().pushScene(makeScene("Top"));
    step();
    // A covered scene gets start and exit but no cleanup, which is what keeps its timers for its
    // return.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Below.start", "Below.exit", "Top.enter", "Top.finish"}));
    EXPECT_EQ(director().sceneStackSize(), 2u);
    EXPECT_EQ(ticks, 1);  // paused while covered, not cleaned up

    director().popScene();
    step();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Top.start", "Top.exit", "Top.cleanup", "Top.destroyed",
                                                      "Below.enter", "Below.finish"}));
    EXPECT_EQ(director().runningScene(), below);
    // Below re-enters before the timers run, so its timer ticks in the very step that takes Top
    // away.
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, PopToRootCleansUpEverySceneAboveTheRoot) {
    Scene* root = makeScene("Root");
    director().runWithScene(root);
    step();
    director().pushScene(makeScene("Middle"));
    step();
    director().pushScene(makeScene("Top"));
    step();
    takeEvents();
    director().popToRootScene();
    step();
    const auto events = takeEvents();
    EXPECT_EQ(director().runningScene(), root);
    EXPECT_EQ(director().sceneStackSize(), 1u);
    // Middle.exit is not expected here: Middle left the stage when Top was pushed, and that event
    // was taken out of the log above.
    for (const char* e : {"Middle.cleanup", "Middle.destroyed", "Top.exit", "Top.cleanup", "Top.destroyed",
                          "Root.enter"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    }
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector) {
    director().runWithScene(makeScene("Only"));
    step();
    // There is no scene below to return to, so this pop has the effect of ending the director.
    director().popScene();
    step();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
    const auto events = takeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "Only.destroyed"), events.end());
}

TEST_F(DirectorTest, TransitionRunsBothScenesThenHandsOverAndFreesEverything) {
    const std::size_t before = engine::Ref::liveCount();
    director().runWithScene(makeScene("Old"));
    step();
    takeEvents();

    director().replaceScene(engine::TransitionScene::create(0.5f, makeScene("New")));
    step();
    // Old is told that it is leaving but has not exited, and New has entered but not been told
    // that the transition is over. Both are on stage until the hand-over.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Old.start", "New.enter"}));
    EXPECT_EQ(trace_.back(), "scene New");
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director().runningScene()), nullptr);

    // Thirty frames (half a second) show the transition: the hand-over is asked
    // for in the thirtieth and takes effect at the start of the next.
    step(28);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(director().pendingScene());
    // Frame 30: one step to start, 28 more and this one, 30/60 = 0.5 s. The hand-over is now
    // pending, yet neither scene has been told anything.
    step();
    EXPECT_TRUE(director().pendingScene());
    step();
    // New hears that the transition is finished after Old has been destroyed, so that call is the
    // earliest point where it has the stage to itself.
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"Old.exit", "Old.cleanup", "Old.destroyed", "New.finish"}));
    EXPECT_STREQ(director().runningScene()->children().front()->className(), "New");
    EXPECT_EQ(trace_.size(), 2u);  // the new scene is announced once

    // An empty scene pushes New out, so whatever is counted beyond it would be a leftover of the
    // transition or of one of its scenes.
    director().replaceScene(Scene::create());
    step(2);
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);  // only the empty scene now running
}

TEST_F(DirectorTest, NeitherSceneTakesTouchesDuringATransition) {
    Screen* oldLayer = nullptr;
    Screen* newLayer = nullptr;
    director().runWithScene(makeScene("Old", &oldLayer));
    step();
    director().replaceScene(engine::TransitionScene::create(0.5f, makeScene("New", &newLayer)));
    step();
    takeEvents();
    // Queued one frame into the transition and delivered in the first of the 28 steps, well before
    // the hand-over.
    director().queueTouchesBegin({1}, {{10, 10}});
    director().queueTouchesEnd({1}, {{10, 10}});
    step(28);  // the transition is still on
    // Frame 29, so Old is still alive and its layer may be read. Two steps later it has been
    // destroyed, and oldLayer must not be touched again.
    EXPECT_TRUE(oldLayer->points.empty());
    EXPECT_TRUE(newLayer->points.empty());
    step(2);  // the new scene has the stage (and the old one is gone)
    director().queueTouchesBegin({2}, {{10, 10}});
    step();
    EXPECT_EQ(takeEvents().back(), "New.began");
}

TEST_F(DirectorTest, AFingerPutDownDuringATransitionIsNotSeenByTheNewSceneWhenItLifts) {
    Screen* newLayer = nullptr;
    director().runWithScene(makeScene("Old"));
    step();
    director().replaceScene(engine::TransitionScene::create(0.5f, makeScene("New", &newLayer)));
    step();
    director().queueTouchesBegin({1}, {{10, 10}});
    step(30);  // the new scene has the stage, the finger is still down
    // The director goes on tracking the finger although no layer was given its start. The move and
    // the end below are therefore real input for a known finger, and the new layer has to be
    // spared them.
    ASSERT_EQ(director().activeTouchCount(), 1u);
    director().queueTouchesMove({1}, {{12, 10}});
    director().queueTouchesEnd({1}, {{12, 10}});
    step();
    EXPECT_TRUE(newLayer->points.empty());
}

TEST_F(DirectorTest, NeitherSceneTakesTheBackKeyDuringATransition) {
    // Both scenes would answer it, each with a scene change of its own.
    director().runWithScene(makeScene("Old"));
    step();
    director().replaceScene(engine::TransitionScene::create(0.5f, makeScene("New")));
    step();
    takeEvents();
    director().queueBackKey();
    step(28);  // the transition is still on
    for (const auto& e : takeEvents()) EXPECT_TRUE(e.find(".back") == std::string::npos) << e;
    step(2);
    // The first key press was used up during the transition, not saved for later, so a fresh one
    // is needed to reach New.
    director().queueBackKey();
    step();
    EXPECT_EQ(takeEvents().back(), "New.back");
}

TEST_F(DirectorTest, TransitionDrawsTheIncomingSceneOverTheOutgoingOne) {
    struct Painter : engine::Node {
        explicit Painter(std::vector<std::string>* out, std::string n) : out_(out), name_(std::move(n)) {}
        void draw(engine::Renderer&, const engine::Mat4&) override { out_->push_back(name_); }
        std::vector<std::string>* out_;
        std::string name_;
    };
    std::vector<std::string> drawn;
    Scene* oldScene = Scene::create();
    oldScene->addChild(engine::makeAutoreleased<Painter>(&drawn, "old"));
    director().runWithScene(oldScene);
    step();
    Scene* newScene = Scene::create();
    newScene->addChild(engine::makeAutoreleased<Painter>(&drawn, "new"));
    director().replaceScene(engine::TransitionScene::create(0.5f, newScene));
    // Throws away what the old scene drew in its first frame. The change is only waiting at this
    // point, so the next step gives the transition's first frame alone.
    drawn.clear();
    step();
    // Drawing order is stacking order: what is drawn later covers what came before.
    EXPECT_EQ(drawn, (std::vector<std::string>{"old", "new"}));
}

TEST_F(DirectorTest, ReplacingADuringTransitionEndsBothOfItsScenes) {
    director().runWithScene(makeScene("Old"));
    step();
    director().replaceScene(engine::TransitionScene::create(1.0f, makeScene("New")));
    // Ten of the transition's 60 frames, so both scenes are still on stage when the next change is
    // asked for.
    step(10);
    takeEvents();
    director().replaceScene(makeScene("Other"));
    step();
    const auto events = takeEvents();
    // Checked for presence and not for order, because what matters is that both scenes of the
    // interrupted transition are fully ended.
    for (const char* e : {"Old.exit", "Old.cleanup", "New.exit", "New.cleanup", "Other.enter", "Old.destroyed",
                          "New.destroyed"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    }
}

// A second change asked for while a transition runs (a timer of a scene on
// stage, say) wins over the transition's own hand-over, whenever it comes: the
// transition's incoming scene leaves the stage like its outgoing one.
struct LaterChangeCase {
    const char* what;
    int framesBeforeChange;  // after the first transition took the stage
    bool handOverAsked;      // the first transition has asked for its hand-over by then
    bool changeWithTransition;
};

class DirectorLaterChange : public DirectorTest, public ::testing::WithParamInterface<LaterChangeCase> {};

TEST_P(DirectorLaterChange, TheLastChangeAskedForGetsTheStage) {
    const LaterChangeCase& c = GetParam();
    director().runWithScene(makeScene("A"));
    step();
    director().replaceScene(engine::TransitionScene::create(0.5f, makeScene("B")));
    step();
    // The step above was the transition's first frame. 29 more reach frame 30, where 0.5 s are
    // over and the hand-over is asked for; 10 more reach frame 11, in the middle.
    step(c.framesBeforeChange);
    // Makes sure the case really is in the phase it describes; otherwise it could pass without
    // testing the clash.
    ASSERT_EQ(director().pendingScene() != nullptr, c.handOverAsked) << c.what;
    Scene* last = makeScene("C");
    if (c.changeWithTransition) director().replaceScene(engine::TransitionScene::create(0.5f, last));
    else director().replaceScene(last);
    // Long enough for either kind of change: a second transition needs 30 frames plus one for its
    // hand-over.
    step(60);

    const auto events = takeEvents();
    ASSERT_NE(director().runningScene(), nullptr) << c.what;
    EXPECT_STREQ(director().runningScene()->children().front()->className(), "C") << c.what;
    // The log was not emptied in this test, so these counts cover the whole run. A second enter
    // would mean that a scene was brought back on stage.
    EXPECT_EQ(std::count(events.begin(), events.end(), "B.enter"), 1) << c.what;
    EXPECT_EQ(std::count(events.begin(), events.end(), "C.enter"), 1) << c.what;
    for (const char* e : {"A.exit", "A.cleanup", "A.destroyed", "B.exit", "B.cleanup", "B.destroyed", "C.finish"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << c.what << ": " << e;
    }
    // Only the running scene's layer still takes touches and the back key.
    EXPECT_EQ(engine::TouchDispatcher::shared().standardCount(), 1u) << c.what;
    EXPECT_EQ(engine::KeypadDispatcher::shared().count(), 1u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectorLaterChange,
    ::testing::Values(LaterChangeCase{"a transition half-way through the first", 10, false, true},
                      LaterChangeCase{"a transition once the first asked for its hand-over", 29, true, true},
                      LaterChangeCase{"a plain change once the first asked for its hand-over", 29, true, false}));

TEST_F(DirectorTest, ALeaveAskedForInTheLastFrameOfATransitionIsNotUndoneByItsHandOver) {
    director().runWithScene(makeScene("Old"));
    step();
    Screen* newLayer = nullptr;
    Scene* incoming = makeScene("New", &newLayer);
    // Due in the transition's last frame, and scheduled before the
    // transition's own timer, so it runs first in that frame.
    newLayer->scheduleOnce(
        engine::HandlerKey::named("leave"), [this](float) { director().replaceScene(makeScene("Other")); }, 0.5f);
    director().replaceScene(engine::TransitionScene::create(0.5f, incoming));
    step(30);  // the last frame of the transition
    // Both requests were made in the frame before: first the layer's change to Other, then the
    // transition's turn to hand over to New. The step shows which one was kept.
    step();
    ASSERT_NE(director().runningScene(), nullptr);
    // front() on an empty list is undefined, so the test has to stop here if the running scene has
    // no layer.
    ASSERT_FALSE(director().runningScene()->children().empty());
    EXPECT_STREQ(director().runningScene()->children().front()->className(), "Other");
    const auto events = takeEvents();
    for (const char* e : {"Old.cleanup", "New.exit", "New.cleanup", "Old.destroyed", "New.destroyed"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    }
}

TEST_F(DirectorTest, ATransitionStartedDuringAnotherEndsOnItsOwnScene) {
    director().runWithScene(makeScene("A"));
    step();
    director().replaceScene(engine::TransitionScene::create(0.5f, makeScene("B")));
    step(10);
    director().replaceScene(engine::TransitionScene::create(0.5f, makeScene("C")));
    // Runs past the end of the second transition and also past the time when the first would have
    // ended, so a late hand-over to B would show.
    step(70);  // both transitions are over
    ASSERT_NE(director().runningScene(), nullptr);
    ASSERT_FALSE(director().runningScene()->children().empty());
    EXPECT_STREQ(director().runningScene()->children().front()->className(), "C");
    const auto events = takeEvents();
    for (const char* e : {"A.exit", "B.exit", "B.cleanup", "C.finish", "A.destroyed", "B.destroyed"}) {
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    }
    // C.exit would mean that C reached the stage and was then pushed off it, for example by the
    // first transition's hand-over.
    EXPECT_EQ(std::find(events.begin(), events.end(), "C.exit"), events.end());
}

TEST_F(DirectorTest, PauseStopsTimersButKeepsDrawing) {
    Scene* s = makeScene("A");
    director().runWithScene(s);
    int ticks = 0;
    s->schedule(engine::HandlerKey::named("t"), [&](float) { ++ticks; });
    step();
    director().pause();
    const auto frames = director().nullDevice().stats().frames;
    step(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director().nullDevice().stats().frames, frames + 3);
    // One step before the pause and three during it: total time goes on while paused, and just the
    // timers stand still. Stopping the animation, by contrast, freezes the time as well.
    EXPECT_NEAR(director().totalTime(), 4 * kFrame, 1e-6);
    director().resume();
    step();
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeDropsInputAndCancelsTouches) {
    Screen* screen = nullptr;
    Scene* scene = makeScene("A", &screen);
    director().runWithScene(scene);
    int ticks = 0;
    scene->schedule(engine::HandlerKey::named("t"), [&](float) { ++ticks; });
    step();
    director().queueTouchesBegin({1}, {{10, 10}});
    step();
    takeEvents();
    const auto frames = director().nullDevice().stats().frames;
    const double time = director().totalTime();

    director().stopAnimation();
    // Input that arrives while stopped is thrown away, not kept for the restart: the queue is
    // empty after the steps and no A.began turns up later.
    director().queueTouchesBegin({2}, {{20, 20}});
    step(5);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"A.cancelled"}));  // the finger that was down
    EXPECT_EQ(director().activeTouchCount(), 0u);
    EXPECT_EQ(director().queuedInputCount(), 0u);
    EXPECT_EQ(director().totalTime(), time);
    // Unlike a pause, a stop draws nothing, so the five steps leave the device's frame count
    // unchanged.
    EXPECT_EQ(director().nullDevice().stats().frames, frames);
    EXPECT_EQ(ticks, 2);

    director().startAnimation();
    director().queueTouchesEnd({1}, {{10, 10}});  // already cancelled: ignored
    step();
    EXPECT_TRUE(takeEvents().empty());
    // The two ticks from before the stop plus one: the five stopped steps are not caught up on.
    EXPECT_EQ(ticks, 3);
}

struct ViewCase {
    const char* what;
    engine::Size frame;
    // Measured from the top left corner with y pointing down, while scenePoint is in the 320 x 480
    // design size with y pointing up. For 768 x 1024, the point (384, 256) gives x = 384 x 320 /
    // 768 = 160 and y = 480 - 256 x 480 / 1024 = 360.
    Vec2 viewPoint;
    Vec2 scenePoint;
};

class DirectorView : public DirectorTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(DirectorView, TouchesArriveInSceneCoordinates) {
    const ViewCase& c = GetParam();
    RefPtr<engine::View> view(engine::View::create(c.frame));
    // ExactFit scales each axis by itself, so a frame of another shape still maps its corners onto
    // the corners of the design size.
    view->setDesignResolutionSize({320, 480}, engine::ResolutionPolicy::ExactFit);
    director().setView(view.get());
    EXPECT_EQ(director().winSize(), engine::Size(320, 480)) << c.what;
    EXPECT_EQ(director().frameSize(), c.frame) << c.what;

    Screen* screen = nullptr;
    director().runWithScene(makeScene("A", &screen));
    step();
    director().queueTouchesBegin({7}, {c.viewPoint});
    director().queueTouchesEnd({7}, {c.viewPoint});
    EXPECT_TRUE(screen->points.empty());  // queued, not yet delivered
    step();
    // The beginning and the end of the touch record one point each. The test must stop on any
    // other count, since the lines below index into the list.
    ASSERT_EQ(screen->points.size(), 2u) << c.what;
    EXPECT_NEAR(screen->points[0].x, c.scenePoint.x, 1e-3) << c.what;
    EXPECT_NEAR(screen->points[0].y, c.scenePoint.y, 1e-3) << c.what;
    // The way back must undo the conversion, including the turned y axis.
    const Vec2 back = director().convertToUI(c.scenePoint);
    EXPECT_NEAR(back.x, c.viewPoint.x, 1e-3) << c.what;
    EXPECT_NEAR(back.y, c.viewPoint.y, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectorView,
                         ::testing::Values(ViewCase{"same size", {320, 480}, {0, 0}, {0, 480}},
                                           ViewCase{"double", {640, 960}, {640, 960}, {320, 0}},
                                           ViewCase{"stretched per axis", {768, 1024}, {384, 256}, {160, 360}},
                                           ViewCase{"odd phone", {600, 960}, {150, 480}, {80, 240}}));

TEST_F(DirectorTest, InputIsDeliveredInOrderAndRepeatsAreIgnored) {
    Screen* screen = nullptr;
    director().runWithScene(makeScene("A", &screen));
    step();
    takeEvents();
    director().queueTouchesMove({3}, {{5, 5}});   // never began: ignored
    director().queueTouchesBegin({3}, {{5, 5}});
    director().queueTouchesBegin({3}, {{6, 6}});  // already down: ignored
    director().queueTouchesMove({3}, {{7, 7}});
    // The key goes between two touch events of the same step, to show that keys and touches share
    // one order of arrival.
    director().queueBackKey();
    director().queueTouchesEnd({3}, {{8, 8}});
    step();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"A.began", "A.moved", "A.back", "A.ended"}));
    EXPECT_EQ(director().activeTouchCount(), 0u);
}

TEST_F(DirectorTest, FrameStepsRunInTheirFixedOrder) {
    std::vector<std::string> order;
    struct Stepper : engine::ActionInterval {
        // Ten seconds, far longer than the test, so the action cannot end in the one step that is
        // looked at.
        explicit Stepper(std::vector<std::string>* o) : ActionInterval(10), out(o) {}
        void update(float) override { out->push_back("action"); }
        std::vector<std::string>* out;
    };
    struct Toucher : engine::Layer {
        explicit Toucher(std::vector<std::string>* o) : out(o) {}
        // The layer's own onEnter still has to run after the note, or its entering work would be
        // left out.
        void onEnter() override { out->push_back("scene"); Layer::onEnter(); }
        void touchesBegan(const engine::TouchSet&) override { out->push_back("input"); }
        void draw(engine::Renderer&, const engine::Mat4&) override { out->push_back("draw"); }
        std::vector<std::string>* out;
    };
    Scene* scene = Scene::create();
    auto* layer = engine::makeAutoreleased<Toucher>(&order);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    layer->schedule(engine::HandlerKey::named("timer"), [&](float) { order.push_back("timer"); });
    layer->runAction(engine::makeAutoreleased<Stepper>(&order));
    director().runWithScene(scene);
    // Queued while no scene is running. The step brings the scene in before it delivers input, so
    // the layer is there to receive this touch in its first frame.
    director().queueTouchesBegin({1}, {{1, 1}});
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"scene", "input", "timer", "action", "draw"}));
}

TEST_F(DirectorTest, WorkStartedByInputRunsInTheSameStepAndWorkStartedByTimersWaits) {
    struct Starter : engine::Layer {
        void touchesBegan(const engine::TouchSet&) override {
            // A delay of 0 means the next scheduler pass that can take the handler. For one set by
            // input that is the pass of the same step; the inner one is set during a pass and has
            // to wait a step.
            scheduleOnce(engine::HandlerKey::named("from input"), [this](float) {
                ++fromInput;
                scheduleOnce(engine::HandlerKey::named("from timer"), [this](float) { ++fromTimer; }, 0);
            }, 0);
        }
        int fromInput = 0, fromTimer = 0;
    };
    Scene* scene = Scene::create();
    auto* layer = engine::makeAutoreleased<Starter>();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    director().runWithScene(scene);
    step();
    director().queueTouchesBegin({1}, {{1, 1}});
    step();
    // Input comes before the scheduler's pass of the same step ...
    EXPECT_EQ(layer->fromInput, 1);
    // ... but what a handler schedules during the pass waits for the next one.
    EXPECT_EQ(layer->fromTimer, 0);
    step();
    EXPECT_EQ(layer->fromTimer, 1);
}

TEST_F(DirectorTest, EndExitsTheRunningSceneAtTheNextFrame) {
    director().runWithScene(makeScene("A"));
    step();
    takeEvents();
    director().end();
    EXPECT_FALSE(director().hasEnded());
    step();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
    // There is no A.start as there would be with replaceScene(): ending takes the scene straight
    // to its exit.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"A.exit", "A.cleanup", "A.destroyed"}));
}

TEST_F(DirectorTest, ResetClearsEverythingTheTestLeftBehind) {
    director().runWithScene(makeScene("A"));
    step();
    director().queueTouchesBegin({1}, {{1, 1}});
    step();
    director().pause();
    // Together with the pause, the running scene and the finger still down, this leaves the
    // director in a state where nearly everything differs from a fresh one.
    director().stopAnimation();
    // Works at once, unlike the scene changes: everything below is checked without another step.
    director().reset();
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(director().activeTouchCount(), 0u);
    EXPECT_EQ(engine::TouchDispatcher::shared().standardCount(), 0u);
    EXPECT_EQ(engine::KeypadDispatcher::shared().count(), 0u);
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(director().totalTime(), 0);
    // Back to the fixture's own count, so the scene and its layer have been destroyed and not
    // merely taken off the stage.
    EXPECT_EQ(engine::Ref::liveCount(), baseline_);
}

}  // namespace
