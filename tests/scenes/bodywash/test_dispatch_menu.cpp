// The touch dispatch of the body wash, its settings menu and the back key.
#include "bodywash_fixture.h"
#include "tools_fixture.h"
#include "engine/transition_scene.h"
#include "scenes/legcare/LegCare.h"

namespace {

using bodywash_test::BodyWashTest;
using screen_test::near;

// Tests how the body wash answers touches and the back key: which button or tool reacts, in which
// phase, and which scene follows. A test that needs several starting states builds a scene with
// open() for each and ends it with director().reset(), so no state inherits the menu or the
// clothes of the one before.
class Dispatch : public BodyWashTest {
protected:
    // The class of the scene the running one leads to (through a transition
    // or not), and whether a transition of 0.5 s runs.
    static std::string sceneShown(bool* transition = nullptr) {
        engine::Scene* running = director().runningScene();
        auto* fade = dynamic_cast<engine::TransitionScene*>(running);
        if (transition) *transition = fade && std::fabs(fade->duration() - 0.5f) < 1e-6f;
        // A transition is only the way to the next screen, so its incoming scene is examined
        // instead. The screen is that scene's first child; a missing or childless scene gives an
        // empty string.
        engine::Scene* shown = fade ? fade->incoming() : running;
        if (!shown || shown->children().empty()) return "";
        return shown->children().front()->className();
    }
};

TEST_F(Dispatch, ToolIconsDoNothingUntilBothClothesAreOff) {
    // (clothes removed before the tap, tool picked, button sounds)
    struct Case {
        int removed;  // 0 none, 1 the shirt, 2 both
        int tool;
        std::size_t clicks;
    } cases[] = {{0, HelloWorld::NoTool, 0}, {1, HelloWorld::NoTool, 0}, {2, HelloWorld::SoapTool, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        open();
        breakAndReveal();
        if (c.removed >= 1) dragShirtToBasket();
        if (c.removed >= 2) dragTrousersToBasket();
        run(0.5f);
        trace_.clear();
        // The count is compared with its value before the touch rather than with zero, so an
        // action already running on the icon does not pass for the pulse.
        const unsigned actionsBefore = wash_->tool_icons[3]->fetchRunAction();
        down(80, 420);  // the soap icon
        step();
        EXPECT_EQ(wash_->active_tool, c.tool);
        EXPECT_EQ(effectsPlayed("button.m4a"), c.clicks);
        // The pulse runs only on a real pick.
        EXPECT_EQ(wash_->tool_icons[3]->fetchRunAction() > actionsBefore, c.clicks > 0);
        if (c.tool == HelloWorld::SoapTool) {
            EXPECT_EQ(wash_->scene_mode, HelloWorld::ToolJustPicked);
            EXPECT_EQ(wash_->soap->zOrder(), 2);
            EXPECT_EQ(wash_->tool_hint_shown, 1);  // the soap shows no hint but takes the turn
            // The arrow may stand up to 20 canvas units from (610, 350). The tolerance is scaled
            // by kSx because positions are in window units, and the extra 0.01 absorbs rounding.
            EXPECT_TRUE(near(wash_->arrow->position(), ref(610, 350), 20 * kSx + 0.01f));
            // A pick holds the scene in ToolJustPicked for about 0.7 s, so 0.75 s is just enough
            // to see free play return while the finger is still down.
            run(0.75f);
            EXPECT_EQ(wash_->scene_mode, HelloWorld::FreePlay);
        }
        up(80, 420);
        step();
        director().reset();
    }
}

TEST_F(Dispatch, ATouchInTheObstaclePhaseTouchesNoTool) {
    open();
    run(2.0f);
    // The heights of the shorts, soap and shampoo icons. The two seconds before outlast the
    // hammer's slide-in, so it is the obstacle still standing that keeps the icons dead.
    for (float y : {870.0f, 420.0f, 120.0f}) {
        tap(80, y);
        EXPECT_EQ(wash_->active_tool, HelloWorld::NoTool);
    }
    EXPECT_EQ(effectsPlayed("button.m4a"), 0u);
}

TEST_F(Dispatch, TheMenuOpensAndClosesInOneSecondEach) {
    HelloWorld* wash = open();
    struct Place {
        KivImage* button;
        float closedX, closedY, openX, openY;
    };
    // Places are in canvas units. Closed, the home, kids and sound buttons sit under the gear at
    // (710, 65). Opening spreads them out, and the leg-care button moves from 175 to 275 to leave
    // its place to the kids button.
    const Place places[] = {{wash->home_button, 710, 65, 610, 65},
                            {wash->kids_button, 710, 65, 710, 175},
                            {wash->legcare_button, 710, 175, 710, 275},
                            {wash->sound_button, 710, 65, 510, 65}};
    tap(710, 65);
    EXPECT_EQ(wash->menu_state, HelloWorld::MenuOpening);
    EXPECT_FALSE(wash->home_button->fetchHidden());
    // While it opens, the settings button does nothing more.
    trace_.clear();
    tap(710, 65);
    EXPECT_EQ(effectsPlayed("button.m4a"), 0u);
    EXPECT_EQ(wash->menu_state, HelloWorld::MenuOpening);
    run(1.0f);
    EXPECT_EQ(wash->menu_state, HelloWorld::MenuOpen);
    for (const Place& p : places) EXPECT_TRUE(near(p.button->position(), ref(p.openX, p.openY)));
    tap(710, 65);
    EXPECT_EQ(wash->menu_state, HelloWorld::MenuClosing);
    // The trace was last cleared before the ignored tap, so this one sound belongs to the closing
    // tap.
    EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
    run(1.0f);
    EXPECT_EQ(wash->menu_state, HelloWorld::MenuClosed);
    for (const Place& p : places) EXPECT_TRUE(near(p.button->position(), ref(p.closedX, p.closedY)));
    EXPECT_TRUE(wash->home_button->fetchHidden());
    EXPECT_TRUE(wash->sound_button->fetchHidden());
    // Unlike the buttons tucked under the gear, the leg-care button stays visible, and so usable,
    // with the menu closed.
    EXPECT_FALSE(wash->legcare_button->fetchHidden());
}

TEST_F(Dispatch, TheSoundButtonMutesAndUnmutes) {
    HelloWorld* wash = open();
    tap(710, 65);
    // The sound button is tapped at its open place (510, 65), so the menu must have finished
    // opening first.
    run(1.0f);
    struct Case {
        int allSoundAfter;
        const char* picture;
        float effects, music;
    } cases[] = {{0, "set_6.png", 0.0f, 0.0f}, {1, "set_7.png", 1.0f, 0.4f}, {0, "set_6.png", 0.0f, 0.0f}};
    // The cases are successive taps in one scene, not separate starts: off, on, off again. Each
    // relies on the state the previous one left, so their order matters. Unmuting brings the music
    // back to 0.4, not to full volume.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allSoundAfter);
        tap(510, 65);
        EXPECT_EQ(all_sound, c.allSoundAfter);
        EXPECT_EQ(pictureOf(wash->sound_button), c.picture);
        EXPECT_FLOAT_EQ(engine::Audio::shared().effectsVolume(), c.effects);
        EXPECT_FLOAT_EQ(engine::Audio::shared().musicVolume(), c.music);
        run(1.2f);  // the jelly ends
    }
}

TEST_F(Dispatch, WhichMenuTouchesLeaveTheScene) {
    // The flags choose the state before the touch. toolJustPicked needs freePlay as well, since a
    // tool can be picked only once both clothes are off.
    struct Case {
        const char* name;
        bool openMenu;
        bool freePlay;
        bool toolJustPicked;
        float x, y;
        const char* leadsTo;  // "" stays
    } cases[] = {
        {"home under the closed gear", false, false, false, 710, 65, ""},
        {"home where it opens, menu closed", false, false, false, 610, 65, ""},
        {"home", true, false, false, 610, 65, "MainView"},
        {"kids", true, false, false, 710, 175, "SelectView"},
        {"leg care, closed, obstacle phase", false, false, false, 710, 165, "LegCare"},
        {"leg care, open, obstacle phase", true, false, false, 710, 275, "LegCare"},
        {"leg care in free play", false, true, false, 710, 175, "LegCare"},
        {"leg care just after a tool pick", false, true, true, 710, 175, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.freePlay) {
            breakAndReveal();
            dragShirtToBasket();
            dragTrousersToBasket();
            tap(710, 65);  // open and close once: the leg-care button now rests at (710, 175)
            run(1.0f);
            tap(710, 65);
            run(1.0f);
        }
        // The leg-care touch must follow within the roughly 0.7 s that ToolJustPicked lasts. With
        // a longer wait this case would turn into the free-play one above it, which does leave the
        // scene.
        if (c.toolJustPicked) {
            down(80, 720);  // the towel
            step();
            ASSERT_EQ(wash_->scene_mode, HelloWorld::ToolJustPicked);
            up(80, 720);
            step();
        }
        if (c.openMenu) {
            tap(710, 65);
            run(1.0f);
        }
        // Opening the menu plays the button sound too; clearing here leaves only the sound of the
        // touch under test to be counted.
        trace_.clear();
        // The finger goes down and is not lifted: the start of the touch alone must change the
        // scene.
        down(c.x, c.y);
        step();
        step();  // a change of scene shows at the next frame
        bool transition = false;
        EXPECT_EQ(sceneShown(&transition), *c.leadsTo ? c.leadsTo : "HelloWorld");
        if (*c.leadsTo) {
            EXPECT_TRUE(transition);
            EXPECT_GE(traceIndex("sound-stop-all "), 0);
            EXPECT_EQ(effectsPlayed("button.m4a"), 1u);
            // 0.6 s outlasts the 0.5 s transition, so the running scene is now the new one itself
            // and its first child can be read directly.
            run(0.6f);
            EXPECT_STREQ(director().runningScene()->children().front()->className(), c.leadsTo);
        }
        director().reset();
    }
}

TEST_F(Dispatch, TheLegCareButtonIsDeadWhileTheMenuMoves) {
    HelloWorld* wash = open();
    tap(710, 65);
    run(0.5f);  // half way open
    // The button is moving, so its place is read at this moment and turned from window units back
    // into the canvas units that tap() takes.
    const engine::Vec2 at = refOf(wash->legcare_button->position());
    tap(at.x, at.y);
    step();
    EXPECT_EQ(sceneShown(), "HelloWorld");
    // The opening has to finish before the gear is tapped again, because the gear ignores taps
    // while the menu moves.
    run(1.0f);
    tap(710, 65);  // closing
    run(0.3f);
    const engine::Vec2 closing = refOf(wash->legcare_button->position());
    tap(closing.x, closing.y);
    step();
    EXPECT_EQ(sceneShown(), "HelloWorld");
}

TEST_F(Dispatch, TheBackKeyGoesStraightToTheCharacterSelect) {
    open();
    run(1.0f);
    back();
    step();
    step();
    bool transition = true;
    EXPECT_EQ(sceneShown(&transition), "SelectView");
    // sceneShown() looks through a transition, so the running scene is checked directly here. The
    // trace below also rules out a transition that has come and gone.
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director().runningScene()), nullptr);
    EXPECT_TRUE(traced("scene TransitionScene").empty());
}

TEST_F(Dispatch, TheMenuHidesDuringADragAndComesBack) {
    struct Case {
        const char* name;
        float x, y;  // where the drag starts once the clothes are off
        bool hides;
    } cases[] = {{"towel", 80, 720, true}, {"shorts", 80, 870, false}, {"nothing", 300, 900, false}};
    // Only the towel drag hides the menu. Dragging the shorts, or a finger that took nothing,
    // leaves it visible. The menu is opened first so that the home button is showing before the
    // drag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HelloWorld* wash = open();
        breakAndReveal();
        dragShirtToBasket();
        dragTrousersToBasket();
        tap(710, 65);
        run(1.0f);
        down(c.x, c.y);
        step();
        // Twelve frames of movement, 0.2 s at 60 a second, make this a drag rather than a resting
        // touch.
        holdAt(c.x + 20, c.y - 20, 0.2f);
        for (KivImage* b : {wash->settings_button, wash->home_button, wash->legcare_button})
            EXPECT_EQ(b->fetchHidden(), c.hides);
        up(c.x + 20, c.y - 20);
        step();
        for (KivImage* b : {wash->settings_button, wash->home_button, wash->kids_button, wash->legcare_button})
            EXPECT_FALSE(b->fetchHidden());
        director().reset();
    }
}

TEST_F(Dispatch, ADoubleTapShowsTheArrowAndFlinchesTheFace) {
    HelloWorld* wash = open();
    run(1.0f);
    const engine::Vec2 face = refOf(wash->faceSprite()->position());
    tap(face.x, face.y);
    tap(face.x, face.y);
    // The touch ends show the arrow again later (0.7 s); the double tap, decided
    // 0.25 s after the first tap, shows it at once.
    wash->arrow->applyHidden(true);
    // 0.3 s lies past the 0.25 s decision and well short of the 0.7 s return, so an arrow visible
    // now can only come from the double tap.
    run(0.3f);
    EXPECT_FALSE(wash->arrow->fetchHidden());
    EXPECT_EQ(wash->doubleTapLatch(), 1);
    EXPECT_EQ(wash->faceReady(), 0);  // the flinch plays
    run(0.6f);
    EXPECT_EQ(wash->doubleTapLatch(), 0);
}

// While one finger drags a tool the menu is hidden; a second finger on any of
// its buttons does nothing, whichever tool is in hand.
class HiddenMenu : public bodywash_test::ToolsTest {
protected:
    // The second finger's touch id. It has to differ from the first finger's, or its events would
    // be taken for the drag in progress.
    static constexpr int kSecond = 5;
    // Queues the touch on the director directly, because down() and up() stand for the first
    // finger, which stays on the tool. Begin and end fall in separate frames.
    static void secondFingerTap(engine::Vec2 at) {
        director().queueTouchesBegin({kSecond}, inView(at.x, at.y));
        step();
        director().queueTouchesEnd({kSecond}, inView(at.x, at.y));
        step();
        step();  // a change of scene shows at the next frame
    }
    // Stricter than sceneShown(): a transition counts as having left, whatever scene it leads to.
    static bool stillWashing() {
        engine::Scene* running = director().runningScene();
        return !dynamic_cast<engine::TransitionScene*>(running) && !running->children().empty() &&
               std::string(running->children().front()->className()) == "HelloWorld";
    }
};

TEST_F(HiddenMenu, ASecondFingerOnAHiddenButtonDoesNothing) {
    struct Case {
        const char* tool;
        float x, y;  // where the first finger takes it
    } tools[] = {{"hammer", kHammerX, kHammerY}, {"towel", kIconX, kTowelY},    {"comb", kIconX, kCombY},
                 {"soap", kIconX, kSoapY},       {"toothbrush", kIconX, kBrushY}, {"shampoo", kIconX, kShampooY},
                 {"shower", kShowerX, kShowerY}};
    struct Button {
        const char* name;
        bool openFirst;
        float x, y;
    } buttons[] = {{"leg care, menu closed", false, 710, 165}, {"gear", false, 710, 65},
                   {"home, menu open", true, 610, 65},          {"kids, menu open", true, 710, 175},
                   {"leg care, menu open", true, 710, 275},      {"sound, menu open", true, 510, 65}};
    // Every tool meets every button, 7 x 6 = 42 combinations, each in a newly built scene.
    for (const Case& t : tools) {
        for (const Button& b : buttons) {
            SCOPED_TRACE(std::string(t.tool) + " / " + b.name);
            // The hammer can be taken only while the obstacle stands, as its button leaves the
            // screen after the break. The other tools need the clothes off.
            HelloWorld* wash = std::string(t.tool) == "hammer" ? open() : openUndressed();
            ASSERT_NE(wash, nullptr);
            if (std::string(t.tool) == "hammer") run(1.7f);
            if (b.openFirst) {
                tap(710, 65);
                run(1.1f);
                ASSERT_EQ(wash->menu_state, HelloWorld::MenuOpen);
            }
            const int menuBefore = wash->menu_state;
            const int soundBefore = all_sound;
            down(t.x, t.y);
            // Holding for 0.8 s lets the just-picked spell pass. That spell alone makes the
            // leg-care button refuse touches, so it would hide whether the hidden menu does.
            run(0.8f);
            holdAt(t.x + 150, t.y + 100, 0.1f);
            // Without a hidden menu the checks below would prove nothing, so the test stops here
            // if the drag did not hide it.
            ASSERT_EQ(wash->menu_hidden_for_drag, 1) << "the drag should hide the menu";
            secondFingerTap({b.x, b.y});
            // Together the three checks cover all the buttons: home, kids and leg care would
            // change the scene, the gear would change the menu state, and the sound button would
            // flip all_sound.
            EXPECT_TRUE(stillWashing());
            EXPECT_EQ(wash->menu_state, menuBefore);
            EXPECT_EQ(all_sound, soundBefore);
            up(t.x + 150, t.y + 100);
            step();
            director().reset();
        }
    }
}

}  // namespace
