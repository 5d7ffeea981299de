// KivNavigation: screen changes through the director, with and without a
// transition, and what becomes of the old scene.
#include <gtest/gtest.h>

#include "engine/transition_scene.h"
#include "engine/transitions.h"
#include "kit/KivActions.h"
#include "kit/KivNavigation.h"
#include "kit/KivTransition.h"
#include "kit_test.h"

namespace {

// A scene that reports its lifecycle.
class Screen : public engine::Scene {
public:
    // The counter belongs to the fixture. It goes up here and down in the destructor, so it shows
    // how many screens exist at that moment.
    explicit Screen(int* alive) : alive_(alive) { ++*alive_; }
    ~Screen() override { --*alive_; }
    void onEnter() override {
        // The base class does its own entry work first; without this call the children of the
        // scene would not be entered.
        Scene::onEnter();
        ++entered;
    }
    void onExit() override {
        Scene::onExit();
        ++exited;
    }
    int entered = 0;
    int exited = 0;

private:
    // Not owned. The int must outlive the screen, because the destructor writes to it.
    int* alive_;
};

class Navigation : public kit_test::KitTest {
protected:
    // The screen belongs to the autorelease pool, which drains each frame. Hand it to
    // KivNavigation before the next step(), or it is destroyed.
    Screen* newScreen() { return engine::makeAutoreleased<Screen>(&alive_); }
    // Replaces the fixture's scene with a screen we can watch.
    Screen* showFirst() {
        Screen* first = newScreen();
        KivNavigation::presentView(first);
        // presentView only books the change; this frame carries it out, and from then on the
        // director keeps the screen alive.
        step();
        return first;
    }
    int alive_ = 0;
};

TEST_F(Navigation, ImmediateFormShowsTheSceneOnTheNextFrame) {
    Screen* first = showFirst();
    EXPECT_EQ(director().runningScene(), first);
    Screen* second = newScreen();
    KivNavigation::presentView(second);
    EXPECT_EQ(director().runningScene(), first) << "not before the next frame";
    step();
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_EQ(alive_, 1) << "the old scene was released";
}

// While the effect runs, the director's running scene is the transition itself, neither of the two
// screens. The new screen enters at the start and the old one lives until the hand-over.
TEST_F(Navigation, TilesFadeToBottomLeftHandsOverAfterItsDuration) {
    Screen* first = showFirst();
    Screen* second = newScreen();
    KivNavigation::presentView(second, TilesFadeToBottomLeft, 0.5f);
    step();  // the transition starts: both scenes are on stage
    auto* transition = dynamic_cast<engine::TransitionScene*>(director().runningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_FLOAT_EQ(transition->duration(), 0.5f);
    EXPECT_EQ(second->entered, 1);
    EXPECT_EQ(alive_, 2);
    // With the step above this makes 30 steps, just 0.5 s. The hand-over is checked two steps
    // later, so the test does not depend on the exact frame.
    step(29);  // 0.5 s since the transition started: not yet handed over
    EXPECT_NE(director().runningScene(), second);
    step(2);
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_EQ(second->entered, 1) << "entered once, not again at the hand-over";
    EXPECT_EQ(alive_, 1) << "the old scene is released";
    (void)first;
}

TEST_F(Navigation, UnknownTransitionLeavesTheRunningScene) {
    Screen* first = showFirst();
    // 34 is one past ZoomFlipVertical, the highest kind; the others lie well outside on both
    // sides.
    for (int kind : {34, -1, 99}) {
        KivNavigation::presentView(newScreen(), static_cast<KivTransition>(kind), 0.5f);
        // 40 steps are about 0.67 s, longer than the 0.5 s asked for, so a transition that had
        // started would be over by now.
        step(40);
        EXPECT_EQ(director().runningScene(), first) << kind;
        EXPECT_EQ(alive_, 1) << kind << ": the scene that was not shown is gone";
        EXPECT_EQ(first->exited, 0) << kind;
    }
}

// The kit's numbers must match the engine's: the same int goes to both factories and the class
// names have to agree. The count itself and a null scene both give null.
TEST_F(Navigation, EveryKindBuildsTheEnginesTransitionOfThatKind) {
    for (int kind = 0; kind < kKivTransitionCount; ++kind) {
        engine::TransitionScene* t =
            createKivTransition(static_cast<KivTransition>(kind), 0.25f, newScreen());
        ASSERT_NE(t, nullptr) << kind;
        EXPECT_FLOAT_EQ(t->duration(), 0.25f) << kind;
        engine::TransitionScene* same = engine::createTransition(kind, 0.25f, newScreen());
        EXPECT_STREQ(t->className(), same->className()) << kind;
    }
    EXPECT_EQ(createKivTransition(static_cast<KivTransition>(kKivTransitionCount), 0.25f, newScreen()),
              nullptr);
    EXPECT_EQ(createKivTransition(CrossFade, 0.25f, nullptr), nullptr);
}

// Several kinds share one engine class, for example MoveInFromTop and SlideInFromRight, so the
// class name shows the family of the effect but not its direction.
TEST_F(Navigation, KindsHaveTheirLooks) {
    struct Case {
        KivTransition kind;
        const char* look;
    };
    const Case cases[] = {
        {CrossFade, "CrossFadeTransition"},
        {FadeThroughBlack, "FadeColourTransition"},
        {TilesFadeToBottomLeft, "GridEffectTransition"},
        {FlipDiagonal, "FlipTransition"},
        {JumpAndZoom, "ZoomTransition"},
        {MoveInFromTop, "MoveInTransition"},
        {ProgressPlain, "TransitionScene"},
        {WipeVertical, "WipeTransition"},
        {SlideInFromRight, "MoveInTransition"},
        {TilesSwitchOff, "GridEffectTransition"},
        {ZoomFlipVertical, "FlipTransition"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(createKivTransition(c.kind, 1, newScreen())->className(), c.look) << c.kind;
    }
}

// The values are used as plain ints by the engine's factory. A kind inserted in the middle would
// shift all later ones; these samples from 0 to 33 would show it.
TEST_F(Navigation, TransitionValuesKeepTheirNumbers) {
    EXPECT_EQ(CrossFade, 0);
    EXPECT_EQ(TilesFadeToBottomLeft, 2);
    EXPECT_EQ(PageTurn, 14);
    EXPECT_EQ(ProgressPlain, 15);
    EXPECT_EQ(SpinAndZoom, 22);
    EXPECT_EQ(TilesSwitchOff, 30);
    EXPECT_EQ(ZoomFlipVertical, 33);
}

// Pushed-over screens stay alive on the stack, so three exist at the deepest point. popView
// releases the third, and popToRootView the second, leaving only the root.
TEST_F(Navigation, PushPopAndPopToRoot) {
    Screen* root = showFirst();
    Screen* second = newScreen();
    KivNavigation::pushView(second);
    step();
    Screen* third = newScreen();  // made in the frame it is used: the pool drains each frame
    KivNavigation::pushView(third);
    step();
    EXPECT_EQ(director().sceneStackSize(), 3u);
    EXPECT_EQ(director().runningScene(), third);
    KivNavigation::popView();
    step();
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_EQ(alive_, 2);
    KivNavigation::popToRootView();
    step();
    EXPECT_EQ(director().runningScene(), root);
    EXPECT_EQ(director().sceneStackSize(), 1u);
    EXPECT_EQ(alive_, 1);
}

TEST_F(Navigation, PauseStopsActionsAndResumeGoesOn) {
    auto* node = engine::Node::create();
    scene()->addChild(node);
    // 60 points in 1 s is one point per step, so the 30 steps after resume give x = 30. Paused
    // time does not count towards the action.
    node->runAction(KivMoveBy::applyMove(1, 60, 0));
    KivNavigation::pause();
    step(30);
    EXPECT_TRUE(director().isPaused());
    EXPECT_FLOAT_EQ(node->position().x, 0);
    KivNavigation::resume();
    step(30);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
}

// Like a scene change, the end is checked after a further frame; then no scene is left running.
TEST_F(Navigation, EndStopsTheDirector) {
    KivNavigation::end();
    step();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
}

}  // namespace
