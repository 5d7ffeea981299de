// The leg-care scene's second phase: the leg comes in; thorns, the chewing gum,
// the leaves, the mud and the heel; the clock that hands over to the dress-up
// scene.
#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivHint.h"
#include "kit/KivImage.h"
#include "kit/KivParticle.h"
#include "kit/KivSound.h"
#include "kit/KivTimer.h"
#include "scenes/legcare/LegCare.h"
#include "scenes/legcare/MudLayer.h"
#include "scenes/legcare/StillRoom.h"

namespace {
constexpr float kToolRestX = 80, kToolRestY = 870;

// How far a thorn's skin stretches as it is pulled: the first row whose limit
// (in s) is above the drag distance.
struct ThornStep {
    float below, skinY, thornY;  // all times s
};
constexpr ThornStep kThornSteps[] = {
    {1, 0.7f, 1.05f},  {10, 0.8f, 1.1f},  {20, 0.9f, 1.15f}, {30, 1.0f, 1.2f},   {40, 1.1f, 1.25f},
    {50, 1.2f, 1.3f},  {60, 1.3f, 1.35f}, {70, 1.35f, 1.4f}, {80, 1.35f, 1.45f},
};
// Past this (times s) the thorn comes out whatever the last step was.
constexpr float kThornOut = 90;
constexpr float kSkinOut = 1.3f;

// How the gum stretches as it is pulled to the left.
struct GumStep {
    float below;  // times s
    int gum;      // 1 or 2
    float scaleX;  // times s
    bool setY;
};
constexpr GumStep kGumSteps[] = {
    {1, 1, 1.05f, true},   {20, 1, 1.1f, true},   {40, 1, 1.15f, true},  {60, 1, 1.2f, true},
    {80, 2, 0.5f, true},   {100, 2, 0.7f, true},  {120, 2, 0.95f, true}, {140, 2, 1.1f, false},
    {160, 2, 1.25f, true},
};
constexpr float kGumLongest = 180;
constexpr float kGumOff = 1.29f;
}  // namespace

void LegCare::leg_entry(float) {
    mist_->applyHidden(true);
    cloud_->applyPosition(10000 * sx_, 20000 * sy_);
    toolInHand(Spray)->applyHidden(true);
    hints_[2]->applyHidden(true);
    KivHint::hideHint(hints_[2]);
    stopLoop(clockSound_);
    clock_->applyHidden(true);
    clockHand_->applyHidden(true);
    phase_ = 1;

    trayIcon(Spray)->applyAlpha(100);
    trayIcon(FootScrubber)->applyAlpha(255);
    trayIcon(HeelScrubber)->applyAlpha(255);
    KivActionEffects::KivEntryAction(trayIcon(FootScrubber), 0.5f, 0.1f, Pulse);
    KivActionEffects::KivEntryAction(trayIcon(HeelScrubber), 0.9f, 0.5f, Pulse);

    for (KivImage* shown : {blackPart_, blackPartTop_, leg_, cracks_, mud_, gums_[0]}) shown->applyHidden(false);
    KivSound::playEffect("AAh Look at your Foot.m4a");
    for (int i = 0; i < kThorns; ++i) {
        thorns_[i]->applyHidden(false);
        skins_[i]->applyHidden(false);
    }
    for (KivImage* leaf : leaves_) leaf->applyHidden(false);
    reset();
    // Under the mud nothing moves from now on: the room, the kid, the leg, the clean leg.
    stillRoom_->capture({background_, face_.backPiece(), face_.body(), blackPart_, leg_, mud_, cleanLeg_});
    stillRoom_->hideUnder(mudLayer_.get());

    KivImage* thornHint = hint(4);
    thornHint->applyPositionY(610 * sy_);
    KivHint::showHint(thornHint, 0.2f, 0.1f);
    swingHand(690 * sx_, 410 * sy_, 10 * sx_);
    KivTimer::KivScheduleOnce(this, &LegCare::clock_stop, 0.6f);
}

void LegCare::clock_stop(float) {
    // Leaves the latch as it is: a later check does not start the clock again.
    KivSound::stopEffect(clockSound_.id);
}

// --- Touches of the leg ---------------------------------------------------------

void LegCare::legTouchBegan(engine::Vec2 p) {
    if (thornGrab_ == 0) {
        for (int i = 0; i < kThorns; ++i) {
            if (thornState_[i] == 2 || !thorns_[i]->boundingBox().containsPoint(p)) continue;
            thornState_[i] = 1;
            thornGrab_ = 1;
            thornIndex_ = i;
            thornStart_[i] = p;
            thornDrag_ = true;
            // One finger pulls one thing: the gum under the same point waits.
            return;
        }
    }
    if (gums_[0]->boundingBox().containsPoint(p) && gumState_ == 0) {
        gumGrab_ = 1;
        gumState_ = 1;
        gumStart_ = p;
        gumDrag_ = true;
        KivHint::showHint(hint(5), 0.2f);
    }
}

void LegCare::legPulls(engine::Vec2 p) {
    if (phase_ != 1) return;
    thornMoved(p);
    gumMoved(p);
}

void LegCare::thornMoved(engine::Vec2 p) {
    if (thornIndex_ < 0) return;
    KivImage* thorn = thorns_[thornIndex_];
    KivImage* skin = skins_[thornIndex_];
    if (thornDrag_ && thornGrab_ == 1 && thornState_[thornIndex_] == 1) {
        const engine::Vec2 from = thornStart_[thornIndex_];
        const float d = std::trunc(std::hypot(p.x - from.x, p.y - from.y));
        bool out = false;
        if (d > kThornOut * s_) {
            skin->stopAllActions();
            thorn->stopAllActions();
            skin->applyScaleX(sx_);
            skin->applyScaleY(1.31f * s_);
            thorn->applyScaleY(1.5f * s_);
            out = true;
        } else {
            for (const ThornStep& step : kThornSteps) {
                if (d >= step.below * s_) continue;
                skin->applyScaleX(sx_);
                skin->applyScaleY(step.skinY * s_);
                thorn->applyScaleX(sx_);
                thorn->applyScaleY(step.thornY * s_);
                out = step.skinY >= kSkinOut;
                break;
            }
        }
        if (out) {
            thorn->stopAllActions();
            thorn->applyAction(KivScaleTo::applyScale(1.0f, s_));
            skin->stopAllActions();
            skin->applyAction(KivScaleTo::applyScale(0.2f, 0));
            thornState_[thornIndex_] = 2;
            thornGrab_ = 2;
            wince();
        }
    }
    if (thornGrab_ == 2 && thornState_[thornIndex_] == 2) {
        if (!pullSoundPlayed_) {
            pullSoundPlayed_ = true;
            KivSound::playEffect("12Throan.m4a");
            if (++thornsPulled_ > 4) {
                thornsDone_ = 6;
                particle_effect()->applyPosition(526 * sx_, 264 * sy_);
                hint(4)->applyHidden(true);
                KivHint::hideHint(hint(4));
            }
        }
        skin->stopAllActions();
        skin->applyAction(KivScaleTo::applyScale(0.3f, sx_, 0));
        reorderChild(thorn, 6);
        thorn->stopAllActions();
        thorn->applyAnchorPoint(0.5f, 0.5f);
        thorn->applyPosition(p.x, p.y);
    }
}

void LegCare::gumMoved(engine::Vec2 p) {
    KivImage* gum1 = gum(1);
    KivImage* gum2 = gum(2);
    if (gumDrag_ && gumGrab_ == 1 && gumState_ == 1) {
        // Pulling to the left stretches; to the right it keeps the first step.
        const float d = std::trunc(gumStart_.x - p.x);
        if (d > kGumLongest * s_) {
            gum2->applyScaleX(1.3f * s_);
        } else {
            for (const GumStep& step : kGumSteps) {
                if (d >= step.below * s_) continue;
                KivImage* picture = gum(step.gum);
                if (step.gum == 2) {
                    gum1->applyHidden(true);
                    gum2->applyHidden(false);
                }
                picture->applyScaleX(step.scaleX * s_);
                if (step.setY) picture->applyScaleY(sx_);
                break;
            }
        }
        if (gum2->fetchScaleX() > kGumOff * s_) {
            gum2->stopAllActions();
            gum2->applyAction(KivScaleTo::applyScale(1.0f, s_));
            gumGrab_ = 2;
            gumState_ = 2;
        }
    }
    if (gumGrab_ == 2 && gumState_ == 2) {
        if (!pullSoundPlayed_) {
            pullSoundPlayed_ = true;
            KivSound::playEffect("12Throan.m4a");
        }
        gum1->stopAllActions();
        gum2->applyHidden(true);
        KivActionEffects::KivEntryAction(gum(3), 0.2f, Jelly);
        gum1->applyScaleX(sx_);
        gum1->applyScaleY(sy_);
        gum1->applyHidden(false);
        KivActionEffects::KivEntryAction(gum1, 0.2f, Jelly);
        gum1->applyPosition(p.x, p.y);
        KivHint::hideHint(hint(5));
    }
}

void LegCare::legTouchEnded() {
    if (phase_ != 1) return;
    if (thornsPulled_ > 4) KivHint::hideHint(hint(4));
    legCheck(true);
    // Each leaf counts once, from the touch end after it was swept off the leg.
    leafCounter_ = 0;
    for (int state : leafState_) leafCounter_ += state != 0;
    if (thornGrab_ == 2 && thornIndex_ >= 0) {
        flyAway(thorns_[thornIndex_]);
        thornGrab_ = 0;
        pullSoundPlayed_ = false;
    }
    if (gumGrab_ == 2 && gumState_ == 2) {
        flyAway(gum(1));
        gumState_ = 6;
        pullSoundPlayed_ = false;
        legCheck(false);
    }
    if (thornGrab_ == 1) {
        thornDrag_ = false;
        if (thornIndex_ >= 0 && thornState_[thornIndex_] == 1) {
            skins_[thornIndex_]->applyAction(KivScaleTo::applyScale(0.2f, 0.8f * s_, 0.8f * s_));
            thorns_[thornIndex_]->stopAllActions();
            thorns_[thornIndex_]->applyAction(KivScaleTo::applyScale(0.2f, 0.8f * s_));
            thornState_[thornIndex_] = 0;
        }
        thornGrab_ = 0;
    }
    if (gumState_ == 1) {
        gumDrag_ = false;
        if (gumGrab_ == 1) {
            gum(2)->applyHidden(true);
            KivImage* gum1 = gum(1);
            gum1->applyHidden(false);
            gum1->stopAllActions();
            gum1->applyAction(KivScaleTo::applyScale(0.2f, s_, s_));
            KivActionEffects::KivEntryAction(gum1, 0.2f, Jelly);
        }
        gumGrab_ = 0;
        gumState_ = 0;
    }
}

void LegCare::legCheck(bool fromTouchEnd) {
    if (gumState_ != 6 || !heelDone_ || leafCounter_ != kLeaves || thornsDone_ != 6 || mudCount_ <= 26) return;
    finishing_ = true;
    for (KivImage* b : buttons_) b->applyScale(0);
    toggle_->applyScale(0);
    startClock();
    if (fromTouchEnd && tool_ == NailCutter) {
        // The cutter's touch rings the clock twice over; the second voice is
        // kept too, so leaving stops it.
        const engine::EffectId second = KivSound::playEffect("12Clock.m4a", true);
        loopIds_.push_back(second);
    }
    clock_->applyPosition(670 * sx_, 890 * sy_);
    clockHand_->applyPosition(665 * sx_, 910 * sy_);
    reorderChild(clock_, 100);
    reorderChild(clockHand_, 100);
    clock_->applyHidden(false);
    clockHand_->applyHidden(false);
    clockHand_->applyAction(KivRotateTo::applyRotate(2.0f, 360));
    KivTimer::KivScheduleOnce(this, &LegCare::auto_navigate, 2.0f);
}

// --- Scrubbers ------------------------------------------------------------------

void LegCare::footScrubberMoved(engine::Vec2 p) {
    if (phase_ != 1) return;
    KivImage* scrubber = toolInHand(FootScrubber);
    bool leafLeft = false;
    for (int state : leafState_) leafLeft = leafLeft || state == 0;
    // After the mud the scrubber still sweeps the leaves that are left.
    if (mudDone_ && !leafLeft) return;
    scrubber->applyHidden(false);
    scrubber->applyPosition(p.x, p.y);
    if (!mudDone_) {
        scrubHead_->applyPosition(p.x + 100 * sx_, p.y);
        const engine::Rect head = scrubHead_->boundingBox();
        for (int i = 0; i < kMudPoints; ++i) {
            if (!mudPoints_[i]->boundingBox().intersectsRect(head)) continue;
            mudPointState_[i] = 2;
            hand_->applyHidden(true);
        }
        if (scrubber->boundingBox().intersectsRect(mud_->boundingBox()))
            startLoop(scrubSound_, "foot scrub.m4a");
        else
            stopLoop(scrubSound_);

        if (std::hypot(currentBrush_.x - lastBrush_.x, currentBrush_.y - lastBrush_.y) > 1) {
            // Stamps from the last point to the scrub head, a brush width apart
            // or closer; only along the part of the move where a stamp can
            // reach the window, so a finger far off lays no more than its width.
            engine::Vec2 from = lastBrush_, to = currentBrush_;
            const engine::Rect brush = brush_->boundingBox();
            const float reach = std::max(brush.size.width, brush.size.height) + 100 * sx_;
            const engine::Size win = engine::Director::shared().winSize();
            const bool near = engine::clipSegment(
                engine::Rect(-reach, -reach, win.width + 2 * reach, win.height + 2 * reach), from, to);
            const float d = near ? std::hypot(to.x - from.x, to.y - from.y) : 0;
            mudLayer_->beginStroke();
            for (int i = 0; i < d; ++i) {
                const float t = static_cast<float>(i) / d;
                brush_->applyPosition(from.x + (to.x - from.x + 100 * sx_) * t, from.y + (to.y - from.y) * t);
                brush_->applyRotation(static_cast<float>(engine::Random::shared().lcgInt31() % 360));
                drawTexture();
            }
            mudLayer_->endStroke();
            brush_->applyPosition(currentBrush_.x, currentBrush_.y);
            lastBrush_ = currentBrush_;
        }
    }
    sweepLeaves();
}

void LegCare::sweepLeaves() {
    const engine::Rect box = toolInHand(FootScrubber)->boundingBox();
    for (int i = 0; i < kLeaves; ++i) {
        if (leafState_[i] || !box.containsPoint(leaves_[i]->fetchPosition())) continue;
        KivSound::playEffect("Dry Leaves.m4a");
        leaves_[i]->applyAction(KivMoveTo::applyMove(1.0f, randomIn(200, 500) * sx_, -200 * sy_));
        leafState_[i] = 1;
        leaves_[i]->applyAction(KivRotateTo::applyRotate(1.0f, randomIn(-380, 380)));
    }
}

void LegCare::mud_part_checker(float) {
    // Counted afresh on every call (it runs several times a frame), so the
    // count is the number of points scrubbed now and never runs away.
    int scrubbed = 0;
    for (int state : mudPointState_) scrubbed += state == 2;
    mudCount_ = scrubbed;
    if (mudCount_ < kMudEnough) {
        mudCount_ = 0;
        return;
    }
    if (mudDone_) return;
    mudDone_ = true;
    star_particle();
    mud_->applyScale(0);
    mud_->applyHidden(true);
    toolInHand(FootScrubber)->applyHidden(true);
    trayIcon(FootScrubber)->applyAlpha(100);
    // Its pop may still be running; the hint must go now, not at a later touch.
    KivHint::hideHint(hint(6));
    tool_ = None;
    stopLoop(scrubSound_);
    mudLayer_->clearAway();
    brush_->applyPosition(10000 * sx_, 20000 * sy_);
    // The room drawn again without the mud.
    stillRoom_->capture({background_, face_.backPiece(), face_.body(), blackPart_, leg_, mud_, cleanLeg_});
}

void LegCare::heelScrubberMoved(engine::Vec2 p) {
    if (phase_ != 1 || heelDone_) return;
    KivImage* scrubber = toolInHand(HeelScrubber);
    scrubber->applyHidden(false);
    scrubber->applyPosition(p.x, p.y);
    const engine::Rect box = scrubber->boundingBox();
    if (box.containsPoint(cracks_->fetchPosition())) {
        hand_->applyHidden(true);
        if (heelAlpha_ >= 1) {
            heelAlpha_ -= 3;
            cracks_->applyAlpha(static_cast<float>(heelAlpha_));
        } else {
            KivSound::stopAllEffects();
            if (!heelDone_) {
                heelDone_ = true;
                cracks_->applyHidden(true);
                particle_effect()->applyPosition(512 * sx_, 127 * sy_);
                trayIcon(HeelScrubber)->applyAlpha(100);
                tool_ = None;
                hint(7)->applyHidden(true);
                KivHint::hideHint(hint(7));
                scrubber->applyHidden(true);
                stopLoop(scrubSound_);
            }
        }
        startLoop(scrubSound_, "foot scrub.m4a");
    } else if (box.containsPoint(gum(3)->fetchPosition())) {
        startLoop(scrubSound_, "foot scrub.m4a");
    } else {
        stopLoop(scrubSound_);
    }
}

void LegCare::scrubberEnded() {
    for (int tool : {FootScrubber, HeelScrubber}) {
        if (tool != tool_) continue;
        toolInHand(tool)->applyHidden(true);
        toolInHand(tool)->applyPosition(kToolRestX * sx_, kToolRestY * sy_);
    }
    stopLoop(scrubSound_);
}
