// The obstacle, the mud reveal and the undressing: the hammer's drag and swing
// and the three timed steps that break the obstacle, the splash that shows the
// dirt, the icons, basket and shower that come in, and dragging the shirt and
// the trousers to the basket, and what the standing splash hides. It touches
// the hammer_* fields, plate_away, break_stage, obstacle_cleared,
// clothes_enabled, shirt_removed, trousers_removed, clothes_done and
// splash_cover.
#include <vector>

#include "engine/random.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivCallFuncs.h"
#include "kit/KivCover.h"
#include "kit/KivEasings.h"
#include "kit/KivImage.h"
#include "kit/KivSound.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorld.h"
#include "scenes/bodywash/HelloWorldPlaces.h"

using namespace bodywash;

// Runs for each drag move, yet the break advances by timers: contact arms one step, and
// break_stage says which. Holding through three delays plays barel_effect, then barel_effect1
// (which itself leads to barel_effect2), then barel_effect3. After a step is done, the next one is
// armed by the next move, not by the timer itself.
void HelloWorld::hammerMoved() {
    const engine::Vec2 p = touch_point;
    hammer_button->applyHidden(true);
    hammer->applyHidden(false);
    hammer->applyPosition(p.x + 1 * sx_, p.y + 1 * sy_);
    // The contact test uses this probe, set to the upper left of the finger, because the hammer's
    // own bounding box changes as it swings.
    hammer_probe->applyPosition(p.x - kProbeLeft * sx_, p.y + kProbeUp * sy_);
    // Once per drag the plate is dropped below the window. Its slide-in is stopped first, or it
    // would carry the plate back up.
    if (plate_away == 0) {
        hammer_plate->stopAllActions();
        hammer_plate->applyPosition(630 * sx_, -533 * sy_);
        plate_away = 1;
    }
    // obstacle_front stays the target after barel_effect hides it: its box still marks where the
    // obstacle stands while the pieces are showing.
    if (hammer_probe->boundingBox().intersectsRect(obstacle_front->boundingBox())) {
        arrow->applyHidden(true);
        hammer_on_obstacle = 1;
    } else {
        // Off the obstacle the pending step is cancelled and its delay must be held again from the
        // start. break_stage is kept, so steps already done are not lost.
        hammer->stopAllActions();
        hammer_hit_state = 0;
        KivTimer::KivUnschedule(this, &HelloWorld::barel_effect);
        KivTimer::KivUnschedule(this, &HelloWorld::barel_effect1);
        KivTimer::KivUnschedule(this, &HelloWorld::barel_effect3);
    }
    if (hammer_on_obstacle == 1) {
        hammer_on_obstacle = 0;
        // State 1 means a step is already armed, so further moves must not arm it again. State 0
        // is a fresh contact and state 3 a finished step, and both may arm the next one.
        if (hammer_hit_state != 0 && hammer_hit_state != 3) return;
        hammer_hit_state = 1;
        if (faceReady() == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::hitExpression, 0.3f);
        // The swing outlives the single steps: passing from one step to the next finds
        // hammer_swinging at 1 and leaves the motion unbroken. One round takes 0.1 + 0.8 = 0.9 s,
        // with the blow heard after the quick stroke to -60 degrees.
        if (hammer_swinging == 0) {
            hammer_swinging = 1;
            hammer->applyRotation(0);
            hammer->applyAction(KivRepeatForever::applyRepeatForever(
                KivSequence::applySequence(KivRotateTo::applyRotate(0.1f, -60),
                                           KivCallFunc::create(this, &HelloWorld::hammer_sound_effect),
                                           KivRotateTo::applyRotate(0.8f, 60), nullptr)));
        }
        if (break_stage == 0) KivTimer::KivScheduleOnce(this, &HelloWorld::barel_effect, kBreakStep1);
        if (break_stage == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::barel_effect1, kBreakStep2);
        if (break_stage == 2) KivTimer::KivScheduleOnce(this, &HelloWorld::barel_effect3, kBreakStep3);
    } else {
        hammer->stopAllActions();
        hammer_swinging = 0;
        stopTracked(hammer_sound);
    }
}

// Called by the swing sequence. It plays directly rather than through playTracked, which would
// stop the previous blow, so blows may overlap.
void HelloWorld::hammer_sound_effect() {
    // One blow a swing; the last one's id is the one stopped when the hammer stops.
    hammer_sound.id = KivSound::playEffect(kObstacles[obstacle_kind - 1].blowSound);
    hammer_sound.playing = 1;
}

// First step: the whole picture is swapped for its pieces. State 3 then lets the next move arm
// barel_effect1.
void HelloWorld::barel_effect(float) {
    obstacle_front->applyHidden(true);
    for (int i = 0; i < piece_count; ++i) obstacle_pieces[i]->applyHidden(false);
    break_stage = 1;
    hammer_on_obstacle = 1;
    hammer_hit_state = 3;
}

// Second step: the pieces shake and the first one slides aside. hammer_hit_state is left at 1
// here, so while the hammer stays on the obstacle the last step cannot be armed until
// barel_effect2 sets 3, one second later.
void HelloWorld::barel_effect1(float) {
    if (faceReady() == 1) {
        KivTimer::KivScheduleOnce(this, &HelloWorld::hitExpression, 0.3f);
        KivSound::playEffect("Aah.m4a");
    }
    break_stage = 2;
    for (int i = 0; i < piece_count; ++i) KivActionEffects::KivEntryAction(obstacle_pieces[i], 0.2f, 0.1f, Shake);
    obstacle_pieces[0]->applyAction(KivMoveTo::applyMove(0.5f, 200 * sx_, 180 * sy_));
    KivTimer::KivScheduleOnce(this, &HelloWorld::barel_effect2, 1.0f);
}

void HelloWorld::barel_effect2(float) {
    obstacle_pieces[0]->applyAction(KivMoveTo::applyMove(0.5f, 300 * sx_, 150 * sy_));
    hammer_on_obstacle = 1;
    hammer_hit_state = 3;
}

// Last step, and the start of a timed chain. Counted from here: mud_effect at 1 s, mud_effect1 at
// 2.5 s, button_enable at 4.5 s and hint_effect2 at 5.5 s.
void HelloWorld::barel_effect3(float) {
    if (faceReady() == 1) {
        KivTimer::KivScheduleOnce(this, &HelloWorld::hitExpression, 0.3f);
        KivSound::playEffect("Aah.m4a");
    }
    engine::Random& random = engine::Random::shared();
    for (int i = 0; i < piece_count; ++i) {
        // Ice mask pieces scatter wider and each at its own pace, 0.5 to 2 s; the others all take
        // 0.5 s. The draws come from the shared seeded source, so adding or reordering one changes
        // the draws that follow.
        if (obstacle_kind == IceMask) {
            const float x = static_cast<float>(random.range(250, 650));
            const float y = static_cast<float>(random.range(130, 150));
            const float seconds = static_cast<float>(random.range(0.5, 2.0));
            obstacle_pieces[i]->applyAction(KivMoveTo::applyMove(seconds, x * sx_, y * sy_));
        } else {
            const float x = static_cast<float>(random.range(300, 500));
            const float y = static_cast<float>(random.range(130, 150));
            obstacle_pieces[i]->applyAction(KivMoveTo::applyMove(0.5f, x * sx_, y * sy_));
        }
    }
    // Null for every obstacle but the barrel.
    if (obstacle_back) obstacle_back->applyPosition(300 * sx_, 150 * sy_);
    KivSound::playEffect(kObstacles[obstacle_kind - 1].breakSound);

    // Step 0 makes hint_effect1 shrink the obstacle's hint. It fires at 3 s, before the clothes
    // can be dragged at 4.5 s, so clothesReleased cannot have changed hint_step to 1 by then.
    hint_step = 0;
    KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect1, 3.0f);
    obstacle_cleared = 1;
    scene_mode = FreePlay;
    KivTimer::KivScheduleOnce(this, &HelloWorld::mud_effect, 1.0f);
    wall_particle();
    KivSound::playEffect("1Excellent.m4a");

    // The drag ends here although the finger may still be down. With active_tool and plate_away
    // both cleared, a later lift makes hammerReleased skip its plate and button blocks; otherwise
    // it could stop the slide-out of hammer_change and put the plate back.
    active_tool = NoTool;
    hammer->applyHidden(true);
    hammer_button->applyHidden(false);
    hammer_plate->stopAllActions();
    hammer_plate->applyPosition(kPlateAt.x * sx_, kPlateAt.y * sy_);
    hammer_done = 1;
    plate_away = 0;
    KivTimer::KivScheduleOnce(this, &HelloWorld::hammer_change, 1.0f);
}

void HelloWorld::hammer_change(float) {
    hammer_plate->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, -1010 * sy_)));
    hammer_button->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 605 * sx_, -1033 * sy_)));
}

// Each block checks its own state, so a lift with no hammer in play changes nothing. break_stage
// is not reset, and the next drag goes on from the step reached.
void HelloWorld::hammerReleased() {
    if (hammer_hit_state == 1 || hammer_hit_state == 3) {
        hammer_hit_state = 0;
        hammer->stopAllActions();
        hammer->applyRotation(0);
    }
    if (active_tool == HammerTool) {
        active_tool = NoTool;
        stopTracked(hammer_sound);
        hammer_swinging = 0;
        hammer->applyPosition(kHammerButtonAt.x * sx_, kHammerButtonAt.y * sy_);
        hammer->applyHidden(true);
        hammer_button->applyHidden(false);
    }
    if (plate_away == 1) {
        plate_away = 0;
        hammer_plate->stopAllActions();
        hammer_plate->applyPosition(kPlateAt.x * sx_, kPlateAt.y * sy_);
    }
}

void HelloWorld::mud_effect(float) {
    // barel_effect3 only hid the hammer, so its swing may still be running and calling for blow
    // sounds. It has to end before the sounds are silenced, and the button sound has to start
    // after that or it would be cut as well.
    hammer->stopAllActions();
    KivSound::stopAllEffects();
    stopTracked(hammer_sound);
    KivSound::playEffect(kButtonSound);
    mud_splash->applyAction(KivScaleTo::applyScale(0.3f, s_));
    KivActionEffects::KivEntryAction(mud_splash, 0.2f, 0.1f, Jelly);
    // Pieces may be hidden in mid-slide: an ice mask piece given 1.8 s is caught here after 1 s.
    for (int i = 0; i < piece_count; ++i) obstacle_pieces[i]->applyHidden(true);
    if (obstacle_back) obstacle_back->applyHidden(true);
    KivTimer::KivScheduleOnce(this, &HelloWorld::mud_effect1, 1.5f);
}

// All the dirt and clothes are shown in the same call that sends the splash away, so they are
// already in place when it slides off them.
void HelloWorld::mud_effect1(float) {
    for (KivImage* n : {shirt, trousers, shirt_mud, trousers_mud, body_mud, shower_body}) n->applyHidden(false);
    for (KivImage* n : lice) n->applyHidden(false);
    for (KivImage* n : leaves) n->applyHidden(false);
    for (KivImage* n : germs) n->applyHidden(false);
    for (int i = 0; i < kThorns; ++i) {
        thorns[i]->applyHidden(false);
        thorn_skins[i]->applyHidden(false);
    }
    KivSound::playEffect("I am so Dirty.m4a");
    lower_mud->applyHidden(false);
    mud_splash->applyAction(KivSpawn::applySpawn(KivMoveTo::applyMove(3.0f, 455 * sx_, -1500 * sy_),
                                                 KivScaleTo::applyScale(1.5f, sx_, 2 * sy_), nullptr));
    // The clothes become movable at 2 s and the spoken prompt comes at 3 s. A quick player can
    // finish in between, which is why hint_effect2 checks clothes_done.
    KivTimer::KivScheduleOnce(this, &HelloWorld::button_enable, 2.0f);
    KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect2, 3.0f);
}

void HelloWorld::button_enable(float) {
    for (int i = 0; i < kToolIcons; ++i) {
        tool_icons[i]->applyAlpha(255);
        tool_icons[i]->applyAction(KivSequence::applySequence(KivDelayTime::applyDelayTime(kIcons[i].pulseDelay),
                                                              KivScaleTo::applyScale(0.2f, 1.5f * s_),
                                                              KivScaleTo::applyScale(0.2f, s_), nullptr));
    }
    KivSound::playEffect("Plate coming.m4a");
    arrow->applyHidden(false);
    // The old sway is stopped and the height set before swayArrow, since the new sway runs around
    // the place where the arrow stands.
    arrow->stopAllActions();
    arrow->applyPositionY(350 * sy_);
    swayArrow();
    for (KivImage* basket : {basket_front, basket_back}) {
        basket->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, kBasketAt.x * sx_, kBasketAt.y * sy_)));
        reorderChild(basket, 1);
    }
    clothes_enabled = 1;
    shower_body->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 580 * sx_, 910 * sy_)));
    if (faceReady() == 1) KivTimer::KivScheduleOnce(this, &HelloWorld::happyExpression, 0.9f);
}

// Expects the shirt or the trousers in hand: any tool but ShirtTool is taken as the trousers. The
// cloth and its mud are separate pictures and must be moved together.
void HelloWorld::clothesMoved() {
    KivImage* piece = active_tool == ShirtTool ? shirt : trousers;
    KivImage* mud = active_tool == ShirtTool ? shirt_mud : trousers_mud;
    piece->applyPosition(touch_point.x, touch_point.y);
    mud->applyPosition(touch_point.x, touch_point.y);
    // The piece counts as dropped in once its box covers the basket's position point; merely
    // touching the basket's edge is not enough. This happens during the drag, without waiting for
    // the lift.
    if (piece->boundingBox().containsPoint(basket_front->fetchPosition())) {
        piece->applyPosition(kInBasket.x * sx_, kInBasket.y * sy_);
        mud->applyPosition(kInBasket.x * sx_, kInBasket.y * sy_);
        (active_tool == ShirtTool ? shirt_removed : trousers_removed) = 1;
        // Cleared last, because the line above still needs it to choose the flag. The piece then
        // stays in the basket instead of following the finger.
        active_tool = NoTool;
    }
    arrow->applyHidden(true);
}

void HelloWorld::clothesReleased() {
    // clothes_done lets this run once, on the lift that finds both pieces in the basket.
    if (clothesOff() && clothes_done == 0) {
        KivTimer::KivUnschedule(this, &HelloWorld::remove_sound);
        for (KivImage* basket : {basket_front, basket_back})
            basket->applyAction(
                KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, kBasketAway.x * sx_, kBasketAway.y * sy_)));
        for (KivImage* piece : {shirt, trousers, shirt_mud, trousers_mud})
            piece->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 1010 * sx_, 170 * sy_)));
        // Step 1 makes hint_effect1 shrink the clothes hint, move hint_step on to 4 and bring up
        // the next hint 0.3 s later.
        hint_step = 1;
        KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect1, 0.01f);
        KivSound::playEffect("Thank you.m4a");
        clothes_done = 1;
        KivTimer::KivSchedule(this, &HelloWorld::thorn_effect, 3.0f);
    }
    // A piece let go outside the basket returns to the body with its mud. With the shirt already
    // in and the trousers dropped short, only the trousers go back.
    if (shirt_removed == 0) {
        shirt->applyPosition(kShirtAt.x * sx_, kShirtAt.y * sy_);
        shirt_mud->applyPosition(kShirtAt.x * sx_, kShirtAt.y * sy_);
    }
    if (trousers_removed == 0) {
        trousers->applyPosition(kTrousersAt.x * sx_, kTrousersAt.y * sy_);
        trousers_mud->applyPosition(kTrousersAt.x * sx_, kTrousersAt.y * sy_);
    }
    // Another tool in hand is left for its own release code.
    if (active_tool == ShirtTool || active_tool == TrousersTool) active_tool = NoTool;
}

void HelloWorld::coverUnderSplash() {
    // While the mud splash stands over the bathroom, what lies wholly under
    // its solid middle cannot show: the kid, the clothes and most of the room.
    splash_cover.applyPicture(mud_splash);
    // Only the scene's direct children are compared with kSplashZ, as a deeper node's z-order
    // counts only among its siblings. A child at or above it is left out with its whole subtree.
    std::vector<engine::Node*> open;
    for (engine::Node* child : children()) {
        if (child->zOrder() < kSplashZ) open.push_back(child);
    }
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        auto* picture = dynamic_cast<KivImage*>(node);
        // A picture that already has a cover keeps it. Nodes that are not pictures, such as
        // layers, take none, but their children are still visited. Pictures added after this walk
        // are not reached by it.
        if (picture && !picture->fetchCover()) picture->applyCover(&splash_cover);
        open.insert(open.end(), node->children().begin(), node->children().end());
    }
}
