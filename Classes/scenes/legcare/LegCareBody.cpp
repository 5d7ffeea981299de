// The leg-care scene's first phase: germs and the tweezers, nails, the cutter
// and the broom, the ears and the ear bud, the face spray, and the alarm clock
// that brings in the leg.
#include "engine/random.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivArray.h"
#include "kit/KivEasings.h"
#include "kit/KivFrameAnimation.h"
#include "kit/KivImage.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivString.h"
#include "kit/KivTimer.h"
#include "scenes/legcare/LegCare.h"

namespace {
// The resting place of the hidden tools on the reference canvas; every use multiplies it by sx_
// and sy_ to get window points.
constexpr float kToolRestX = 80, kToolRestY = 870;
// Where a germ dropped on the plate may land (reference canvas).
constexpr float kPlateLeft = 540, kPlateRight = 630, kPlateBottom = 195, kPlateTop = 210;
}  // namespace

// The gate between the two phases. It lets the leg in only when nails, germs, both ears and the
// face are done, so a caller must record its own finished job before calling. Until leg_entry sets
// phase_ to 1, two seconds later, a repeated call can still pass the gate.
void LegCare::phaseCheck(bool withSound) {
    if (nailJob_ != 2 || germJob_ != 2 || !earDone_[0] || !earDone_[1] || phase_ != 0 || !sprayDone_) return;
    clock_->applyHidden(false);
    clockHand_->applyHidden(false);
    // One full turn takes the same two seconds as the wait for leg_entry, so the hand comes round
    // just as the leg appears.
    clockHand_->applyAction(KivRotateTo::applyRotate(2.0f, 360));
    // A pending hand-over keeps its time.
    KivTimer::KivScheduleOnce(this, &LegCare::leg_entry, 2.0f);
    if (withSound) startClock();
}

// --- Germs ----------------------------------------------------------------------

void LegCare::tweezersMoved(engine::Vec2 p) {
    // Once all germs are collected the tweezers no longer follow the finger.
    if (germJob_ == 2) return;
    KivImage* tweezers = toolInHand(Tweezers);
    tweezers->applyHidden(false);
    tweezers->applyPosition(p.x, p.y);
    // The gripping point lies 80 reference units above the finger. The hit box and a held germ
    // both use it, so the germ hangs where it was caught.
    const engine::Vec2 tip(p.x - sx_, p.y + 80 * sy_);
    tweezerHitBox_->applyPosition(tip.x, tip.y);
    // One germ at a time: the search runs only with empty tweezers and stops at the first germ on
    // the body that lies in the hit box. Germs in state 2 are passed over, so none is picked up or
    // counted twice.
    if (!holdingGerm_) {
        const engine::Rect box = tweezerHitBox_->boundingBox();
        for (int i = 0; i < kGerms; ++i) {
            if (!box.containsPoint(germs_[i]->fetchPosition())) continue;
            hand_->applyHidden(true);
            if (germState_[i] == 2) continue;
            tweezers->imageChange("leg_tweezer02.png");
            heldGerm_ = i;
            holdingGerm_ = true;
            // Remembered before the germ starts to follow the tip, since tweezersEnded sends it
            // back here if the finger lifts too early.
            germHome_ = germs_[i]->fetchPosition();
            KivSound::playEffect("Chewing gum snatching.m4a");
            plate_->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, 200 * sy_)));
            // This wiggle has no end of its own; tweezersEnded has to stop it before the germ can
            // travel home undisturbed.
            germs_[i]->applyAction(KivRepeatForever::applyRepeatForever(KivSequence::applySequence(
                KivRotateTo::applyRotate(0.1f, -15), KivRotateTo::applyRotate(0.1f, 15), nullptr)));
            wince();
            break;
        }
    }
    if (!holdingGerm_) return;
    KivImage* germ = germs_[heldGerm_];
    germ->applyPosition(tip.x, tip.y);
    reorderChild(germ, 100);
    // The drop needs no lifted finger: it happens as soon as the tweezers' picture covers the
    // plate's position, which is still moving while the plate slides in. The same touch can then
    // go on to fetch the next germ.
    if (!tweezers->boundingBox().containsPoint(plate_->fetchPosition())) return;
    tweezers->imageChange("leg_tweezer01.png");
    germ->applyPosition(randomIn(kPlateLeft, kPlateRight) * sx_, randomIn(kPlateBottom, kPlateTop) * sy_);
    if (++germsDropped_ == kGerms && !germBurstShown_) {
        germBurstShown_ = true;
        star_particle();
    }
    // A carried germ is drawn at order 100, above its surroundings; on the plate it goes to 6, and
    // one sent back to the body goes to 3.
    reorderChild(germ, 6);
    KivSound::playEffect("12Plaquer.m4a");
    germState_[heldGerm_] = 2;
    holdingGerm_ = false;
    heldGerm_ = -1;
}

// Ends a tweezers touch: the plate leaves with its load, and a germ still held goes back to the
// body. Collected germs keep state 2, so the job can be spread over several touches.
void LegCare::tweezersEnded() {
    KivImage* tweezers = toolInHand(Tweezers);
    tweezers->applyHidden(true);
    tweezers->applyAction(KivMoveTo::applyMove(0.01f, kToolRestX * sx_, kToolRestY * sy_));
    tweezerHitBox_->applyPosition(kToolRestX * sx_, kToolRestY * sy_);
    tweezers->imageChange("leg_tweezer01.png");
    // Recounted from the states, so earlier loads are included: 5 germs in one touch and 9 in the
    // next give 14, which finishes the job.
    germsOnPlate_ = 0;
    for (int state : germState_) germsOnPlate_ += state == 2;
    if (germJob_ <= 1) {
        germJob_ = 1;
        // The plate slides out of the window with what it carries.
        for (int i = 0; i < kGerms; ++i) {
            if (germState_[i] != 2) continue;
            germs_[i]->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, -310 * sy_)));
        }
        plate_->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, 630 * sx_, -310 * sy_)));
        if (germsOnPlate_ == kGerms) {
            KivTimer::KivUnschedule(this, &LegCare::germ_effect);
            KivTimer::KivUnschedule(this, &LegCare::germ_effect1);
            KivSound::playEffect("Plate coming.m4a");
            // Must be set before phaseCheck below, which would otherwise see the germs as
            // unfinished and return.
            germJob_ = 2;
            trayIcon(Tweezers)->applyAlpha(100);
            // With the germs as the last job this is the only check left before
            // the leg comes in, so it rings the clock like every other last job.
            phaseCheck(true);
        } else {
            germsOnPlate_ = 0;
        }
    }
    if (holdingGerm_) {
        KivImage* germ = germs_[heldGerm_];
        germ->stopAllActions();
        germ->applyAction(KivMoveTo::applyMove(0.5f, germHome_.x, germHome_.y));
        reorderChild(germ, 3);
        holdingGerm_ = false;
        heldGerm_ = -1;
    }
}

// Draws one germ at random and shakes it if it is idle, so some calls do nothing. The timer is
// unscheduled once the last germ is collected.
void LegCare::germ_effect(float) {
    if (holdingGerm_) return;
    const int i = static_cast<int>(randomIn(0, kGerms));
    // Only a germ resting on the body wiggles: a shake would stop a collected
    // germ's slide out with the plate and leave it on screen.
    if (germState_[i] != 0 || germs_[i]->fetchRunAction() > 0) return;
    KivActionEffects::KivEntryAction(germs_[i], 0.1f, 0.1f, Shake);
}

// The pulsing partner of germ_effect. The check for running actions also keeps the two timers from
// animating the same germ at once.
void LegCare::germ_effect1(float) {
    if (holdingGerm_) return;
    const int i = static_cast<int>(randomIn(0, kGerms));
    if (germState_[i] != 0 || germs_[i]->fetchRunAction() > 0) return;
    KivActionEffects::KivEntryAction(germs_[i], 0.1f, 0.1f, Pulse);
}

// --- Nails ----------------------------------------------------------------------

void LegCare::cutterMoved(engine::Vec2 p) {
    if (nailJob_ != 0) return;
    KivImage* cutter = toolInHand(NailCutter);
    cutter->applyHidden(false);
    cutter->applyPosition(p.x, p.y);
    cutterHitBox_->applyPosition(p.x + 28 * sx_, p.y + 65 * sy_);
    // After a cut the cutter still follows the finger, but cuts nothing until nail_cutter_effect
    // clears the flag a second later.
    if (nailCutting_) return;
    const engine::Rect box = cutterHitBox_->boundingBox();
    // There is no break here: all nails whose positions lie in the hit box are cut by this one
    // move, and each adds to the count.
    for (KivImage* nail : nails_) {
        if (!box.containsPoint(nail->fetchPosition())) continue;
        hand_->applyHidden(true);
        nailCutting_ = true;
        cutter->applyAction(KivFrameAnimation::applyFrame(
            0.1f, KivArray::setObjects(KivString::stringWithFormat("Nail_cutter (1).png"),
                                       KivString::stringWithFormat("Nail_cutter (2).png"), nullptr)));
        KivSound::playEffect("nail cutter.m4a");
        const engine::Vec2 at = nail->fetchPosition();
        // The nail hops up for 0.3 seconds, then falls for one second to a random spot near the
        // bottom, where the broom later collects it. The spin runs alongside as a separate action.
        nail->applyAction(KivSequence::applySequence(
            KivMoveTo::applyMove(0.3f, at.x, at.y + randomIn(50, 100)),
            KivMoveTo::applyMove(1.0f, randomIn(300, 600) * sx_, randomIn(30, 50) * sy_), nullptr));
        nail->applyAction(KivRotateTo::applyRotate(0.4f, randomIn(-360, 360)));
        KivTimer::KivScheduleOnce(this, &LegCare::nail_cutter_effect, 1.0f);
        ++nailsCut_;
    }
}

void LegCare::nail_cutter_effect(float) { nailCutting_ = false; }

void LegCare::cutterEnded() {
    KivImage* cutter = toolInHand(NailCutter);
    cutter->applyHidden(true);
    cutter->applyPosition(kToolRestX * sx_, kToolRestY * sy_);
    cutterHitBox_->applyPosition(-110 * sx_, 610 * sy_);
    // The tenth cut is enough, but the broom and the dustpan wait for the finger to lift. Moving
    // nailJob_ to 1 makes this happen once and also turns cutterMoved off.
    if (nailJob_ == 0 && nailsCut_ > 9) {
        nailJob_ = 1;
        broom_->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 250 * sx_, 150 * sy_)));
        dust_->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 600 * sx_, 150 * sy_)));
    }
}

// Starts the sweep on the first touch of the broom and returns true for that touch only;
// broomUsed_ turns later ones away.
bool LegCare::broomTouched(engine::Vec2 p) {
    if (broomUsed_ || !broom_->boundingBox().containsPoint(p)) return false;
    broomUsed_ = true;
    startLoop(broomSound_, "sweeping.m4a");
    broom_->applyAction(KivMoveTo::applyMove(0.5f, 480 * sx_, 150 * sy_));
    broom_->applyAction(KivSequence::applySequence(
        KivRotateTo::applyRotate(0.5f, -60), KivRotateTo::applyRotate(0.5f, 60), KivRotateTo::applyRotate(0.5f, -60),
        KivRotateTo::applyRotate(0.5f, 60), nullptr));
    for (KivImage* nail : nails_) nail->applyAction(KivMoveTo::applyMove(1.0f, randomIn(575, 640) * sx_, 100 * sy_));
    // The nails need 1.0 second to reach the dustpan, so the clearing away starts at 1.1, just
    // after they arrive.
    KivTimer::KivScheduleOnce(this, &LegCare::jadu_end_effect, 1.1f);
    return true;
}

// Clears the floor after the sweep: the broom leaves to the left, the dustpan and the nails
// together to the right, both far outside the 768-wide canvas. Only now does the nail job count as
// done for phaseCheck.
void LegCare::jadu_end_effect(float) {
    auto out = [this](KivImage* node, float x) {
        node->applyAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, x * sx_, 150 * sy_)));
    };
    out(broom_, -600);
    out(dust_, 1600);
    for (KivImage* nail : nails_) out(nail, 1600);
    trayIcon(NailCutter)->applyAlpha(100);
    nailJob_ = 2;
    stopLoop(broomSound_);
    phaseCheck(true);
}

// --- Ears -----------------------------------------------------------------------

void LegCare::earBudMoved(engine::Vec2 p) {
    if (earDone_[0] && earDone_[1]) return;
    KivImage* bud = toolInHand(EarBud);
    bud->applyHidden(false);
    bud->applyPosition(p.x, p.y);
    earHitBox_->applyPosition(p.x + sx_, p.y + 80 * sy_);
    const engine::Rect box = earHitBox_->boundingBox();
    for (int side = 0; side < 2; ++side) {
        if (!box.containsPoint(earDirt_[side]->fetchPosition())) continue;
        // Each move over the dirt fades it by 3, showing the value before lowering it. From 255,
        // move 85 shows 3 and leaves the counter at 0; move 86 marks the ear done and gives the
        // star.
        if (earAlpha_[side] > 0) {
            earDirt_[side]->applyAlpha(static_cast<float>(earAlpha_[side]));
            earAlpha_[side] -= 3;
        } else if (!earDone_[side]) {
            earDone_[side] = true;
            star_particle();
        }
        hand_->applyHidden(true);
        startLoop(scrubSound_, "foot scrub.m4a");
        // Only one ear is worked per move, side 0 first. Leaving here also skips the stop below,
        // so the scrubbing sound lasts while the bud stays on an ear.
        return;
    }
    stopLoop(scrubSound_);
}

void LegCare::earBudEnded() {
    KivImage* bud = toolInHand(EarBud);
    bud->applyHidden(true);
    bud->applyPosition(kToolRestX * sx_, kToolRestY * sy_);
    if (earDone_[0] && earDone_[1]) {
        trayIcon(EarBud)->applyAlpha(100);
        if (face_.readyFlag() == 1) happyExpression();
    }
}

// --- Spray ----------------------------------------------------------------------

void LegCare::sprayMoved(engine::Vec2 p) {
    // The limit is the phase, not sprayDone_, so the child can go on spraying after the job is
    // done until the leg comes in.
    if (phase_ != 0) return;
    KivImage* spray = toolInHand(Spray);
    spray->applyHidden(false);
    spray->applyPosition(p.x, p.y);
    startLoop(spraySound_, "12Spray.m4a");
    const float middle = 448 * sx_;
    if (p.x != middle) {
        // The spray points at the face from either side.
        const float side = p.x > middle ? -1.0f : 1.0f;
        cloud_->applyPosition(p.x + side * 113 * sx_, p.y + 85 * sy_);
        mist_->applyPosition(p.x + side * 85 * sx_, p.y + 95 * sy_);
        spray->applyFlipX(side < 0);
        mist_->applyFlipX(side > 0);
        cloud_->setVisible(true);
        mist_->applyHidden(false);
    }
    // A single move with the mist's box over the face's position completes the job; there is no
    // count as with the ears.
    if (!sprayDone_ && mist_->boundingBox().containsPoint(face_.face()->fetchPosition())) {
        sprayDone_ = true;
        star_particle();
    }
}

// Ends the spray's sound and effects with the touch. sprayDone_ is left alone, so a face already
// sprayed stays done.
void LegCare::sprayEnded() {
    KivImage* spray = toolInHand(Spray);
    spray->applyHidden(true);
    spray->applyPosition(kToolRestX * sx_, kToolRestY * sy_);
    stopLoop(spraySound_);
    cloud_->setVisible(false);
    mist_->applyHidden(true);
    cloud_->applyPosition(-80 * sx_, 120 * sy_);
}
