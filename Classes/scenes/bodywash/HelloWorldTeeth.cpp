// Teeth and shampoo: the toothbrush and the foam it leaves, the water glass
// offered after a whole brushing, poured and spat out, and the shampoo spray
// that foams the lice. It touches brush_hit, brush_count, rinsed, teeth_clean,
// glass_offered, glass_used, star_teeth and lice_state.
#include "engine/call_func.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivEasings.h"
#include "kit/KivImage.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorld.h"
#include "scenes/bodywash/HelloWorldPlaces.h"

using namespace bodywash;

// The loop stops at count or kToothFoam, whichever is smaller, and skips empty slots, so callers
// may pass the running brush_count or the whole array size. A count of 7 hides slots 0 to 6.
void HelloWorld::hideToothFoam(int count) {
    for (int i = 0; i < count && i < kToothFoam; ++i) {
        if (tooth_foam[i]) tooth_foam[i]->applyHidden(true);
    }
}

void HelloWorld::brushMoved() {
    showTool(toothbrush, "comm_Brush.png");
    KivImage* lips = lipsSprite();
    if (lips) lips->imageChange("brush-teeth.png");
    // The first brush move after a rinse starts a new round: the count and both glass flags go
    // back to 0 so that the glass can be offered again, and the spit returns to the mouth at scale
    // 0. With teeth_clean at 1, the test below stops showing bad_teeth.
    if (rinsed == 1) {
        rinsed = 0;
        brush_count = 0;
        glass_offered = 0;
        glass_used = 0;
        spit->applyScale(0);
        spit->applyPosition(443 * sx_, 600 * sy_);
        teeth_clean = 1;
    }
    if (teeth_clean == 0) bad_teeth->applyHidden(false);
    if (lips && toothbrush->boundingBox().containsPoint(lips->position())) {
        arrow->applyHidden(true);
        loopOn(brush_sound, "Brush.m4a");
        // Only a request: xtTouchesMoved reads it right after toolMoved and schedules
        // teeth_effect, which clears it and shows the foam.
        brush_hit = 1;
    } else {
        stopTracked(brush_sound);
    }
}

// Shows one foam particle per firing, using brush_count as the index. At 48 it shows slot 48 and
// the count becomes 49; from then on a firing only clears brush_hit.
void HelloWorld::teeth_effect(float) {
    brush_hit = 0;
    if (brush_count <= 48) {
        if (tooth_foam[brush_count]) tooth_foam[brush_count]->applyHidden(false);
        ++brush_count;
    }
}

void HelloWorld::shampooMoved() {
    showTool(shampoo_bottle, "comm_Shampoo.png");
    if (spray_particles) {
        spray_particles->applyPosition(touch_point.x + 140 * sx_, touch_point.y + 150 * sy_);
        spray_particles->setVisible(true);
    }
    spray_cloud->applyHidden(false);
    spray_cloud->applyPosition(touch_point.x + 110 * sx_, touch_point.y + 160 * sy_);
    // Up to here the spray is only for show. The lice react once shampoo_enabled is 1, which
    // broomArrival sets when the thorns and leaves are done.
    if (shampoo_enabled != 1) return;
    const engine::Rect cloud = spray_cloud->boundingBox();
    for (int i = 0; i < kLice; ++i) {
        KivImage* foam = lice_foam[i];
        if (!foam || !cloud.containsPoint(foam->position())) continue;
        arrow->applyHidden(true);
        foam->runAction(KivScaleTo::applyScale(0.5f, s_));
        KivActionEffects::KivEntryAction(foam, 0.2f, 0.1f, Jelly);
        // Must test the state before the next line overwrites it: the sound plays on the first hit
        // of each louse, while the scaling and the jelly run again on every move that still covers
        // it.
        if (lice_state[i] == 0) KivSound::playEffect("Shampoo press.m4a");
        lice_state[i] = 2;
    }
}

// --- The water glass --------------------------------------------------------

void HelloWorld::glassBegan() {
    // Only an offered glass not yet tipped, and only with nothing else in hand:
    // picking it again while it pours would pour twice.
    if (active_tool != NoTool || glass_offered != 1 || glass_used != 0) return;
    if (!water_glass || !water_glass->boundingBox().containsPoint(touch_point)) return;
    active_tool = GlassTool;
    KivSound::playEffect(kButtonSound);
}

// The glass follows the finger until its box meets the lips. GlassPouring then has no case in
// toolMoved or toolReleased, so neither moving nor lifting the finger disturbs the pour;
// water_splite gives the hand back at its end.
void HelloWorld::glassMoved() {
    if (glass_used == 0) water_glass->applyPosition(touch_point.x, touch_point.y);
    KivImage* lips = lipsSprite();
    if (!lips || !water_glass->boundingBox().intersectsRect(lips->boundingBox())) return;
    active_tool = GlassPouring;
    glass_used = 1;
    water_glass->applyPosition(528 * sx_, 609 * sy_);
    // The steps run in turn: one second of tilt, the water sound, one second of turning the other
    // way, then the foam is cleared and the spitting starts, about two seconds after contact.
    water_glass->runAction(KivSequence::applySequence(
        KivRotateTo::applyRotate(1.0f, -60), engine::CallFunc::create([this] { water_sound(0); }, this),
        KivRotateTo::applyRotate(1.0f, 60), engine::CallFunc::create([this] { brush_end_effect(0); }, this),
        engine::CallFunc::create([this] { water_splite(0); }, this), nullptr));
}

void HelloWorld::water_sound(float) { KivSound::playEffect("12Water.m4a"); }

void HelloWorld::splite_sound(float) { KivSound::playEffect("Spitting.m4a"); }

void HelloWorld::brush_end_effect(float) {
    hideToothFoam(kToothFoam);
    KivTimer::KivScheduleOnce(this, &HelloWorld::normalExpression, 0.4f);
    bad_teeth->applyHidden(true);
}

void HelloWorld::water_splite(float) {
    // The star and the count must be reset together. With star_teeth at 0 and the count still
    // above 44, the next touch move would award the teeth star again without any brushing.
    if (star_teeth == 1) {
        star_teeth = 0;
        brush_count = 0;
    }
    // Runs on for about four seconds after this method returns: the spit grows, falls below the
    // canvas, shrinks to nothing and goes back to the mouth for the next round.
    spit->runAction(KivSequence::applySequence(
        engine::CallFunc::create([this] { splite_sound(0); }, this), KivScaleTo::applyScale(1.0f, sx_, 1.5f * sy_),
        KivMoveTo::applyMove(3.0f, 384 * sx_, -600 * sy_), KivScaleTo::applyScale(0.01f, 0),
        KivMoveTo::applyMove(0.01f, 443 * sx_, 600 * sy_), nullptr));
    water_glass->applyPosition(605 * sx_, 240 * sy_);
    water_glass->applyRotation(0);
    glass_plate->runAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, -410 * sy_)));
    water_glass->runAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 605 * sx_, -440 * sy_)));
    if (KivImage* lips = lipsSprite()) lips->imageChange("brush-teeth.png");
    active_tool = NoTool;
    // Makes the next brushMoved start a new round. Until then glass_used stays 1, which keeps
    // glassBegan and glassOfferOrReset from using the glass again.
    rinsed = 1;
}

// Called from xtTouchesMoved, before toolMoved, when another tool is dragged while the glass
// waits. The brushing is lost with it: brush_count restarts at 0, and dragging the toothbrush
// itself counts as another tool.
void HelloWorld::glassWithdraw() {
    if (active_tool == NoTool || active_tool == GlassTool || active_tool == GlassPouring || glass_offered != 1)
        return;
    brush_count = 0;
    glass_offered = 0;
    normalExpression(0);
    hideToothFoam(kToothFoam);
    bad_teeth->applyHidden(true);
    glass_plate->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, -410 * sy_)));
    water_glass->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 605 * sx_, -440 * sy_)));
}

// Judges the brushing at each touch end. Up to 10 particles are wiped, 11 to 44 stay so that the
// next stroke goes on from there, and from 45 the glass slides in, provided a touch move has
// already awarded the star.
void HelloWorld::glassOfferOrReset() {
    if (brush_count > 10) {
        // The teeth star alone would offer it again after 11 particles once a
        // withdrawal reset the count: the glass waits for a whole brushing.
        if (scene_mode == FreePlay && glass_offered == 0 && glass_used == 0 && star_teeth == 1 &&
            brush_count > 44) {
            glass_offered = 1;
            glass_plate->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, 210 * sy_)));
            water_glass->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 605 * sx_, 240 * sy_)));
        }
    } else if (scene_mode == FreePlay && glass_offered == 0) {
        // A short brushing does not count: take back every particle it showed.
        hideToothFoam(brush_count);
        // Zeroed only after hideToothFoam has used the count to know how many particles to hide.
        brush_count = 0;
    }
}
