// The body wash's touch dispatch and settings menu. The began, moved and ended
// handlers call every tool's step in a fixed order (the order decides which
// tool a touch goes to); here too are picking a tool from its icon, the drag
// and the release of each tool by kind, the settings menu (opening, closing,
// sound, the ways out) and leaving by the menu or the back key. It touches
// touch_point, active_tool, scene_mode, menu_state, menu_hidden_for_drag and
// the star_* rewards.
#include "engine/scene.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivEasings.h"
#include "kit/KivImage.h"
#include "kit/KivNavigation.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorld.h"
#include "scenes/bodywash/HelloWorldPlaces.h"
#include "scenes/legcare/LegCare.h"
#include "screens/MainView.h"
#include "screens/SelectView.h"
#include "shell/Globals.h"

using namespace bodywash;

// An empty set keeps the previous point, so the handlers go on with the last known position.
void HelloWorld::recordTouch(const engine::TouchSet& touches) {
    if (!touches.empty()) touch_point = firstTouchPoint(touches);
}

// The first taker wins: the hammer and the tools need active_tool to be NoTool, and the clothes,
// though tested after pickTool, are tried in the same block. Moving a step changes which object
// gets a touch that lies on several.
void HelloWorld::xtTouchesBegan(const engine::TouchSet& touches) {
    recordTouch(touches);
    const engine::Vec2 p = touch_point;
    if (scene_mode == ObstaclePhase || scene_mode == FreePlay) touchMenu();
    if (hammer_done == 0 && active_tool == NoTool && hammer_button->boundingBox().containsPoint(p)) {
        active_tool = HammerTool;
        playTracked(careful_sound, "Be Carefull.m4a", false);
    }
    if (active_tool == NoTool && scene_mode == FreePlay) {
        pickTool();
        if (clothes_enabled == 1) {
            if (shirt_removed == 0 && shirt->boundingBox().containsPoint(p)) {
                active_tool = ShirtTool;
                // The garment is drawn between the basket's back (0) and front (2), so that it
                // looks as if it drops inside.
                reorderChild(basket_back, 0);
                reorderChild(shirt, 1);
                reorderChild(shirt_mud, 1);
                reorderChild(basket_front, 2);
            }
            // Checked second: where both boxes hold the point, the trousers win.
            if (trousers_removed == 0 && trousers->boundingBox().containsPoint(p)) {
                active_tool = TrousersTool;
                reorderChild(basket_back, 0);
                reorderChild(trousers, 1);
                reorderChild(trousers_mud, 1);
                reorderChild(basket_front, 2);
            }
        }
    }
    // Read again on purpose: pickTool may just have set ToolJustPicked, and then the same touch
    // must not also grab a thorn or start the broom.
    if (scene_mode == FreePlay) {
        glassBegan();
        thornsBegan();
        broomBegan();
    }
    // Works because pickTool leaves scene_mode at FreePlay for the shorts, unlike the other icons.
    // The touch that opens the wardrobe also reaches shortsWardrobeTouch below while shorts_picked
    // is 0.
    if (active_tool == ShortsTool && clothesOff() && scene_mode == FreePlay) shortsWardrobeOpen();
    if (shorts_picked == 0) shortsWardrobeTouch();
    if (hat_picked == 0) hatWardrobeTouch();
}

void HelloWorld::touchMenu() {
    const engine::Vec2 p = touch_point;
    auto moveTo = [this](KivImage* b, Point at, bool opening) {
        // Places are given on the reference canvas and scaled per axis: with both factors at 0.5,
        // kHomeOpen (610, 65) becomes (305, 32.5).
        engine::ActionInterval* move = KivMoveTo::applyMove(kMenuSeconds, at.x * sx_, at.y * sy_);
        b->applyAction(opening ? KivEaseBackOut::applyAction(move) : KivEaseBackIn::applyAction(move));
    };
    // What the child cannot see does nothing: a button hidden for a drag (or
    // faded, or scaled away) lets a second finger's touch pass through.
    auto under = [&p](KivImage* b) { return b->fetchShown() && b->boundingBox().containsPoint(p); };
    if (under(settings_button)) {
        KivActionEffects::KivEntryAction(settings_button, 0.1f, 0.1f, Pulse);
        if (menu_state == MenuClosed) {
            KivSound::playEffect(kButtonSound);
            // Set at once, so that a tap during the slide matches neither MenuClosed nor MenuOpen
            // and only makes the button pulse. menu_endaction is scheduled for the same
            // kMenuSeconds as the moves and settles the state when the buttons arrive.
            menu_state = MenuOpening;
            for (KivImage* b : {home_button, kids_button, sound_button}) b->applyHidden(false);
            moveTo(home_button, kHomeOpen, true);
            moveTo(kids_button, kKidsOpen, true);
            moveTo(legcare_button, kLegCareOpen, true);
            moveTo(sound_button, kSoundOpen, true);
            KivTimer::KivScheduleOnce(this, &HelloWorld::menu_endaction, kMenuSeconds);
        } else if (menu_state == MenuOpen) {
            KivSound::playEffect(kButtonSound);
            menu_state = MenuClosing;
            moveTo(home_button, kMenuAt, false);
            moveTo(kids_button, kMenuAt, false);
            // Leg care has a closed place of its own below the settings button, because it stays
            // visible and usable while the menu is closed. The other three slide under the
            // settings button and are hidden by menu_endaction.
            moveTo(legcare_button, kLegCareClosed, false);
            moveTo(sound_button, kMenuAt, false);
            KivTimer::KivScheduleOnce(this, &HelloWorld::menu_endaction, kMenuSeconds);
        }
    } else if (under(home_button)) {
        if (menu_state == MenuOpen) leaveWith(MainView::scene(), home_button);
    } else if (under(kids_button)) {
        if (menu_state == MenuOpen) leaveWith(SelectView::scene(), kids_button);
    } else if (under(legcare_button)) {
        // Also allowed with the menu closed, unlike home and kids, but not during a slide or once
        // leaveWith has begun.
        if (menu_state == MenuClosed || menu_state == MenuOpen) leaveWith(LegCare::scene(), legcare_button);
    } else if (under(sound_button)) {
        if (menu_state != MenuOpen) return;
        sound_button->stopAllActions();
        KivActionEffects::KivEntryAction(sound_button, 0.2f, 0.1f, Jelly);
        sound_button->applyScale(0.1f);
        KivSound::playEffect(kButtonSound);
        // Both 1 and 3 count as sound on and turn to 0; switching on again stores 1, so 3 does not
        // come back from here. Music returns at 0.4, below the effects at 1.0.
        if (all_sound == 1 || all_sound == 3) {
            sound_button->imageChange("set_6.png");
            KivSound::applyEffectsVolume(0.0f);
            KivSound::applyMusicVolume(0.0f);
            all_sound = 0;
        } else if (all_sound == 0) {
            sound_button->imageChange("set_7.png");
            KivSound::applyEffectsVolume(1.0f);
            KivSound::applyMusicVolume(0.4f);
            all_sound = 1;
        }
    }
}

void HelloWorld::leaveWith(engine::Scene* next, KivImage* button) {
    // Blocks the menu: a second touch during the fade must not leave twice.
    menu_state = MenuClosing;
    // Must come before the button sound below, which it would otherwise cut off.
    KivSound::stopAllEffects();
    stopAllActions();
    // Nothing of this scene may fire while the next one fades in.
    KivTimer::KivUnscheduleAllSelectors(this);
    // Runs a second time from onExit when the scene goes, as it does after the back key, so
    // stopOwnLoops has to stand being called twice.
    stopOwnLoops();
    KivActionEffects::KivEntryAction(button, 0.2f, 0.1f, Jelly);
    button->applyScale(0.1f);
    KivSound::playEffect(kButtonSound);
    KivNavigation::presentView(next, TilesFadeToBottomLeft, kLeaveSeconds);
}

// The sign of menu_state tells which way the buttons were going: positive settles at MenuOpen,
// negative at MenuClosed, and zero is left as it is. Besides the timer, jadu_effect calls it
// directly to finish the closing that broomArrival began.
void HelloWorld::menu_endaction(float) {
    if (menu_state > 0) {
        menu_state = MenuOpen;
    } else if (menu_state < 0) {
        for (KivImage* b : {home_button, kids_button, sound_button, legcare_button}) b->applyHidden(true);
        menu_state = MenuClosed;
    }
    // The loop above hides leg care together with the rest; this brings it back, since it is the
    // one button of the four that a closed menu shows.
    if (menu_state == MenuClosed) legcare_button->applyHidden(false);
}

// Leaves from any menu state, without the checks touchMenu makes. Timers and loops are stopped
// first so that no callback of this scene fires while the next one comes in.
void HelloWorld::keyBackClicked() {
    KivTimer::KivUnscheduleAllSelectors(this);
    stopOwnLoops();
    KivNavigation::presentView(SelectView::scene());
}

void HelloWorld::onExit() {
    // Only the scene's own sounds: the next scene's opening voice plays about now.
    stopOwnLoops();
    XTLayer::onExit();
}

void HelloWorld::pickTool() {
    const engine::Vec2 p = touch_point;
    if (!clothesOff()) return;
    if (shower_handle->boundingBox().containsPoint(p)) {
        // Leaving FreePlay makes xtTouchesBegan skip its later steps for this touch, until the
        // phase_back scheduled below.
        scene_mode = ToolJustPicked;
        active_tool = ShowerTool;
        shower_water->applyPosition(p.x - 40 * sx_, p.y - 130 * sy_);
        reorderChild(shower_body, 1);
        reorderChild(shower_water, 1);
        if (tool_hint_shown == 0) {
            tool_hint_shown = 1;
            showHint(task_hints[5], 0.2f, 0.1f);
        }
        KivTimer::KivScheduleOnce(this, &HelloWorld::phase_back, 0.4f);
    }
    // Indexed like tool_icons; the first slot is empty because the shorts open a wardrobe and
    // nothing is dragged.
    KivImage* const dragged[kToolIcons] = {nullptr, towel, comb, soap, toothbrush, shampoo_bottle};
    for (int i = 0; i < kToolIcons; ++i) {
        if (!tool_icons[i]->boundingBox().containsPoint(p)) continue;
        // The icons, the dragged table and the tool constants must keep one order: icon 2 gives
        // ShortsTool + 2, which has to be CombTool, and dragged[2] is the comb. The loop has no
        // break, so where icon boxes overlap the later one wins.
        const int tool = i + ShortsTool;
        if (tool != ShortsTool) {
            scene_mode = ToolJustPicked;
            KivTimer::KivScheduleOnce(this, &HelloWorld::phase_back, 0.7f);
        }
        KivSound::playEffect(kButtonSound);
        KivActionEffects::KivEntryAction(tool_icons[i], 0.2f, 0.1f, Pulse);
        active_tool = tool;
        if (dragged[i]) reorderChild(dragged[i], kDraggedZ);
        task_hints[1]->stopAllActions();
        task_hints[1]->applyAction(KivScaleTo::applyScale(0.1f, 0));
        if (tool_hint_shown == 0) {
            tool_hint_shown = 1;
            auto firstUse = [this](int hint, const char* voice, bool quietFirst) {
                if (quietFirst) KivSound::stopAllEffects();
                if (voice) KivSound::playEffect(voice);
                // Hints are numbered from 1 here but stored from 0: hint 7, the towel's, is
                // task_hints[6]. The shower above uses the index directly.
                showHint(task_hints[hint - 1], 0.1f, 0.1f);
            };
            if (tool == TowelTool) firstUse(7, "Rub It.m4a", true);
            if (tool == CombTool && hair_state == 0) firstUse(3, "Clean your Hair.m4a", true);
            if (tool == BrushTool) firstUse(4, kButtonSound, false);
            if (tool == ShampooTool) {
                if (hats_done == 0) firstUse(5, kButtonSound, false);
                // The spray loops until xtTouchesEnded stops it; the check on playing keeps a
                // second loop from starting over the first.
                if (!spray_sound.playing) playTracked(spray_sound, "12Spray.m4a", true);
            }
        }
        if (tool == CombTool && hats_done == 0 && hair_state == 0) placeArrow(630, 850);
        if (tool == SoapTool) placeArrow(630, 350);
        if (tool == BrushTool) placeArrow(570, 600, 10);
        if (tool == ShampooTool && hats_done == 0) placeArrow(630, 750);
    }
}

// Rewards are checked before the tools move, so a goal reached by this move or by a timer is
// noticed at the next one. Each star_* flag makes its reward fire once; only the teeth star is
// reset in the pouring code, to be earned again.
void HelloWorld::xtTouchesMoved(const engine::TouchSet& touches) {
    recordTouch(touches);
    if (hair_state == 1 && star_hair == 0) {
        star_hair = 1;
        star_particle();
    }
    if (thorns_pulled > 9 && star_thorns == 0) {
        star_thorns = 1;
        star_particle();
    }
    if (brush_count > 44 && star_teeth == 0) {
        star_teeth = 1;
        star_particle();
    }
    // The range takes in towel, comb, soap, toothbrush and shampoo, and so depends on the order of
    // the tool constants. Shorts, clothes and the glass leave the menu buttons in view.
    const bool dragsTool = active_tool == HammerTool || active_tool == ShowerTool ||
                           (active_tool >= TowelTool && active_tool <= ShampooTool);
    // Hides the buttons once per drag, and the flag tells xtTouchesEnded that it has to bring them
    // back.
    if (dragsTool && menu_hidden_for_drag == 0) {
        for (KivImage* b : {home_button, kids_button, sound_button, legcare_button, settings_button})
            b->applyHidden(true);
        menu_hidden_for_drag = 1;
    }
    if (star_clean == 0 && body_mud_alpha <= 0 && legs_mud_alpha <= 0 && bubbles_washed > 78) {
        star_clean = 1;
        star_particle();
    }
    if (active_tool == HammerTool) hammerMoved();
    face_.followTouch(touch_point);
    if (active_tool != NoTool && active_tool != GlassTool && active_tool != GlassPouring && glass_offered == 1)
        glassWithdraw();
    if (scene_mode == FreePlay && active_tool != NoTool && active_tool != ShowerTool && active_tool != SoapTool)
        hideBubbles();
    if (active_tool == ShirtTool || active_tool == TrousersTool)
        clothesMoved();
    else
        toolMoved();
    // combMoved sets combing when the comb covers the hair's position; half a second later
    // tree_checker drops one leaf and clears it. Lifting the finger earlier cancels the timer, so
    // that leaf stays.
    if (combing == 1)
        KivTimer::KivScheduleOnce(this, &HelloWorld::tree_checker, 0.5f);
    else
        KivTimer::KivUnschedule(this, &HelloWorld::tree_checker);
    // Foam grows through this short timer rather than directly in the move handler; brush_hit
    // comes from brushMoved.
    if (brush_hit == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::teeth_effect, 0.01f);
    // Does not depend on active_tool: thornsBegan sets thorn_drag. Ten or more on soap_count block
    // the pull until releasing the shower resets the count.
    if (soap_count <= 9 && thorn_drag == 1 && touch_point.y >= min_drag_y) thornPull();
}

void HelloWorld::xtTouchesEnded(const engine::TouchSet& touches) {
    recordTouch(touches);
    stopTracked(comb_sound);
    stopTracked(spray_sound);
    toolHintRelease();
    // Comes before broomArrival, which may hide all the buttons again for the sweeping; in the
    // other order this would undo that. An open menu gets its three extra buttons back, a closed
    // one only leg care and settings.
    if (menu_hidden_for_drag == 1) {
        menu_hidden_for_drag = 0;
        if (menu_state == MenuOpen)
            for (KivImage* b : {home_button, kids_button, sound_button}) b->applyHidden(false);
        legcare_button->applyHidden(false);
        settings_button->applyHidden(false);
    }
    // thornRelease must run first because it counts the dropped thorn: the tenth raises
    // thorns_dropped above 9 and, with the leaves done, broomArrival brings the broom at the same
    // touch end.
    thornRelease();
    broomArrival();
    if (thorns_dropped > 9) {
        task_hints[1]->applyScale(0);
        if (star_thorns == 0) {
            star_thorns = 1;
            star_particle();
        }
    } else if (hair_state == 1 && star_hair == 0) {
        star_hair = 1;
        star_particle();
    }
    if (active_tool == BrushTool) {
        // Needs the count before glassOfferOrReset below may zero it; otherwise a stroke of 7
        // particles would also pass as 4 or fewer.
        if (brush_count <= 4 || rinsed == 1) {
            bad_teeth->applyHidden(true);
            normalExpression(0);
        }
        stopTracked(brush_sound);
    }
    liceSprayedCheck();
    clothesReleased();
    // These steps need the finger held down, so lifting it cancels the ones still waiting.
    for (auto step : {&HelloWorld::barel_effect, &HelloWorld::barel_effect1, &HelloWorld::barel_effect3,
                      &HelloWorld::tree_checker})
        KivTimer::KivUnschedule(this, step);
    hammerReleased();
    face_.releaseTouch();
    glassOfferOrReset();
    // Has to follow the steps that still read active_tool, since it sets NoTool. arrowOnRelease
    // comes last because the releases here hide the arrow that it may show again.
    toolReleased();
    arrowOnRelease();
}

// Brings the arrow back as a reminder while the clothes are still on or the obstacle still stands,
// and schedules indicator_dis after 0.4 or 0.7 seconds.
void HelloWorld::arrowOnRelease() {
    if (scene_mode == FreePlay && clothes_enabled == 1) {
        if (!clothesOff()) {
            arrow->applyHidden(false);
            KivTimer::KivScheduleOnce(this, &HelloWorld::indicator_dis, 0.4f);
        } else {
            arrow->applyHidden(true);
        }
    }
    if (obstacle_cleared == 0) {
        arrow->applyHidden(false);
        KivTimer::KivScheduleOnce(this, &HelloWorld::indicator_dis, 0.7f);
    }
}

// Ignores the gesture's own point and uses touch_point, as recorded by the last touch handler.
void HelloWorld::xtDoubleTapGesture(engine::Vec2) {
    if (scene_mode == ObstaclePhase) arrow->applyHidden(false);
    face_.doubleTap(touch_point);
}

// Leaves menu_hidden_for_drag alone, so a touch end does not undo this; after broomArrival it is
// jadu_effect that shows the buttons again.
void HelloWorld::hideMenuButtons() {
    for (KivImage* b : {home_button, kids_button, sound_button, legcare_button, settings_button}) {
        if (b) b->applyHidden(true);
    }
}

// --- Drags of the tools -----------------------------------------------------

void HelloWorld::toolMoved() {
    // The hammer and the clothes are moved by xtTouchesMoved itself, and a pouring glass belongs
    // to its action sequence, so they have no case here.
    switch (active_tool) {
        case ShowerTool: showerMoved(); break;
        case TowelTool: towelMoved(); break;
        case CombTool: combMoved(); break;
        case SoapTool: soapMoved(); break;
        case BrushTool: brushMoved(); break;
        case ShampooTool: shampooMoved(); break;
        case GlassTool: glassMoved(); break;
        default: break;
    }
}

// --- Releases ---------------------------------------------------------------

void HelloWorld::touchesCancelled(const engine::TouchSet& touches) { xtTouchesEnded(touches); }

// Puts the held tool away and frees the hand. The hammer and the clothes have their own release
// steps earlier in xtTouchesEnded, and GlassPouring is left as it is until water_splite ends it.
void HelloWorld::toolReleased() {
    switch (active_tool) {
        case ShowerTool:
            active_tool = NoTool;
            shower_body->applyPosition(580 * sx_, 910 * sy_);
            shower_water->applyHidden(true);
            stopTracked(shower_sound);
            // Answers the request made when the soap was released: the soap count starts again
            // from 0, which also lets thornPull work again.
            if (shower_requested == 1) {
                shower_requested = 0;
                soap_count = 0;
            }
            break;
        case TowelTool:
            towel->applyHidden(true);
            arrow->applyHidden(true);
            stopTracked(towel_sound);
            active_tool = NoTool;
            break;
        case CombTool:
            comb->applyHidden(true);
            arrow->applyHidden(true);
            stopTracked(comb_sound);
            active_tool = NoTool;
            break;
        case SoapTool:
            soap->applyHidden(true);
            arrow->applyHidden(true);
            stopTracked(soap_sound);
            // The first soap release since the last shower makes the request; the voice joins in
            // only if soap_count is above 10 at that moment. Later releases stay silent until the
            // shower has been used.
            if (shower_requested == 0) {
                shower_requested = 1;
                if (soap_count > 10) KivSound::playEffect("Shower Please.m4a");
            }
            active_tool = NoTool;
            break;
        case BrushTool:
            stopTracked(brush_sound);
            toothbrush->applyHidden(true);
            arrow->applyHidden(true);
            active_tool = NoTool;
            break;
        case ShampooTool:
            if (spray_particles) {
                spray_particles->setVisible(false);
                spray_particles->applyPosition(-10000, 120);
            }
            spray_cloud->applyHidden(true);
            shampoo_bottle->applyHidden(true);
            arrow->applyHidden(true);
            stopTracked(spray_sound);
            active_tool = NoTool;
            break;
        case ShortsTool:
            arrow->applyHidden(true);
            active_tool = NoTool;
            break;
        case GlassTool:
            // A glass let go before it reached the lips returns to its place above the plate. It
            // is still offered and unused, so glassBegan can pick it up again.
            if (glass_used == 0) {
                water_glass->applyPosition(605 * sx_, 240 * sy_);
                active_tool = NoTool;
            }
            break;
        default: break;
    }
}
