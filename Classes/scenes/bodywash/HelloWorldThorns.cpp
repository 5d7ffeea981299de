// Thorns, leaves and the broom: the thorns' wiggle, grabbing one, stretching
// its skin and pulling it out, its fall to the floor; the comb that takes the
// leaves out of the hair one by one; the broom and dustpan that sweep thorns
// and leaves away once both are done. It touches the thorn_* fields,
// grabbed_thorn, grab_point, min_drag_y, thorns_pulled, thorns_dropped,
// combing, leaves_removed, hair_state and broom_used.
#include <cmath>

#include "engine/random.h"
#include "kit/KivActions.h"
#include "kit/KivEasings.h"
#include "kit/KivImage.h"
#include "kit/KivTimer.h"
#include "scenes/bodywash/HelloWorld.h"

namespace {

// Where a thorn or a leaf lands when it falls (reference units).
constexpr float kFloorX0 = 360, kFloorX1 = 460, kFloorY0 = 60, kFloorY1 = 90;
// Where the broom sweeps the floor to, in front of the dustpan.
constexpr float kPanX0 = 560, kPanX1 = 630, kPanY0 = 120, kPanY1 = 140;

// The thorn stretch: up to `below` times s of pull (window points, whole), the
// skin and the thorn take these vertical scales (times s); the horizontal one
// stays sx. Between 80 s and 90 s nothing changes.
struct ThornStretch {
    float below, skin, thorn;
};
constexpr ThornStretch kThornStretch[] = {
    {1, 0.7f, 1.05f},   {10, 0.8f, 1.1f},   {20, 0.9f, 1.15f}, {30, 1.0f, 1.2f},   {40, 1.1f, 1.25f},
    {50, 1.2f, 1.3f},   {60, 1.3f, 1.35f},  {70, 1.35f, 1.4f}, {80, 1.35f, 1.45f},
};

}  // namespace

// --- Thorns ---------------------------------------------------------------

void HelloWorld::thorn_effect(float) {
    engine::Random& random = engine::Random::shared();
    const int i = static_cast<int>(random.next32() % kThorns);
    const int j = 5 + static_cast<int>(random.next32() % 5);
    for (int k : {i, j}) {
        if (thorn_state[k] == 2 || !thorns[k]) continue;
        thorns[k]->runAction(KivSequence::applySequence(KivRotateTo::applyRotate(0.1f, -20),
                                                        KivRotateTo::applyRotate(0.1f, 20), nullptr));
    }
}

void HelloWorld::thornsBegan() {
    for (int i = 0; i < kThorns; ++i) {
        if (!thorns[i] || thorn_grab != 0 || !clothesOff()) continue;
        if (!thorns[i]->boundingBox().containsPoint(touch_point)) continue;
        if (thorn_state[i] == 2) continue;
        thorn_state[i] = 1;
        thorn_grab = 1;
        grabbed_thorn = i;
        grab_point[i] = touch_point;
        thorn_drag = 1;
    }
}

void HelloWorld::stretchThorn(int k, int d) {
    KivImage* skin = thorn_skins[k];
    KivImage* thorn = thorns[k];
    for (const ThornStretch& row : kThornStretch) {
        if (static_cast<float>(d) < row.below * s_) {
            skin->applyScaleX(sx_);
            skin->applyScaleY(row.skin * s_);
            thorn->applyScaleX(sx_);
            thorn->applyScaleY(row.thorn * s_);
            break;
        }
    }
    if (static_cast<float>(d) > 90 * s_) {
        skin->stopAllActions();
        thorn->stopAllActions();
        skin->applyScaleX(sx_);
        skin->applyScaleY(1.31f * s_);
        thorn->applyScaleY(1.5f * s_);
    }
}

void HelloWorld::thornPull() {
    const int k = grabbed_thorn;
    if (k < 0 || k >= kThorns || !thorns[k] || !thorn_skins[k]) return;
    KivImage* thorn = thorns[k];
    KivImage* skin = thorn_skins[k];
    if (thorn_state[k] == 1 && thorn_grab == 1) {
        const engine::Vec2 pull = touch_point - grab_point[k];
        const int d = static_cast<int>(std::sqrt(pull.x * pull.x + pull.y * pull.y));
        stretchThorn(k, d);
        // The stored single-precision scale against a double threshold from the
        // single-precision window factors: at 320 x 480 the 1.3 s row (0.5755208)
        // lies just above 1.3 (sx + sy) / 2 (0.5755208075), so it pops.
        if (static_cast<double>(skin->scaleY()) > 1.3 * (sx_ + sy_) / 2) {
            thorn->stopAllActions();
            thorn->runAction(KivScaleTo::applyScale(1.0f, s_));
            skin->stopAllActions();
            skin->runAction(KivScaleTo::applyScale(0.2f, 0));
            thorn_state[k] = 2;
            thorn_grab = 2;
            if (faceReady() == 1) {
                if (engine::Random::shared().next32() & 1)
                    leftEyeCloseExpression(0);
                else
                    rightEyeCloseExpression(0);
            }
        }
    }
    if (thorn_state[k] == 2 && thorn_grab == 2) {
        if (!thorn_sound.playing) {
            ++thorns_pulled;
            playTracked(thorn_sound, "12Throan.m4a", false);
        }
        skin->stopAllActions();
        skin->runAction(KivScaleTo::applyScale(0.3f, sx_, 0));
        thorn->stopAllActions();
        thorn->applyAnchorPoint(0.5f, 0.5f);
        thorn->applyHidden(true);
        KivImage* held = thorn_falls[k];
        if (held) {
            held->applyHidden(false);
            held->applyPosition(touch_point.x, touch_point.y);
            reorder(held, 2);
        }
        thorn->applyPosition(touch_point.x, touch_point.y);
    }
}

void HelloWorld::thornRelease() {
    const int k = grabbed_thorn;
    // No thorn was ever grabbed while the index is -1: nothing to let go.
    const bool known = k >= 0 && k < kThorns;
    if (known && thorn_state[k] == 2 && thorn_grab == 2) {
        thorn_sound.playing = 0;  // the pop of the next thorn may sound; this one plays out
        fallTo(thorns[k], kFloorX0, kFloorX1, kFloorY0, kFloorY1, 1.0f, 1, true);
        fallTo(thorn_falls[k], kFloorX0, kFloorX1, kFloorY0, kFloorY1, 1.0f, 1, true);
        thorn_grab = 0;
        ++thorns_dropped;
    }
    if (thorn_grab == 1) {
        thorn_drag = 0;
        if (known && thorn_state[k] == 1) {
            thorn_skins[k]->runAction(KivScaleTo::applyScale(0.2f, 0.8f * s_, 0.8f * s_));
            thorns[k]->stopAllActions();
            thorns[k]->runAction(KivScaleTo::applyScale(0.2f, 0.8f * s_));
        }
        thorn_grab = 0;
    }
}

// --- Leaves and the broom ---------------------------------------------------

void HelloWorld::tree_checker(float) {
    if (hair_state != 0) return;
    combing = 0;
    if (leaves_removed <= 6) {
        const int k = leaves_removed;
        if (leaves[k]) {
            leaves[k]->applyHidden(true);
            fallTo(leaves[k], kFloorX0, kFloorX1, kFloorY0, kFloorY1, 1.0f, 1, true);
        }
        if (leaf_falls[k]) {
            leaf_falls[k]->applyHidden(false);
            fallTo(leaf_falls[k], kFloorX0, kFloorX1, kFloorY0, kFloorY1, 1.0f, 1, true);
        }
        ++leaves_removed;
        if (leaves_removed > 6) hair_state = 1;
    }
    if (faceReady() == 1) confusedExpression(0);
}

void HelloWorld::broomArrival() {
    if (broom_used != 0 || thorns_dropped <= 9 || hair_state != 1) return;
    hideMenuButtons();
    broom->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 277 * sx_, 156 * sy_)));
    dustpan->runAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, 620 * sx_, 156 * sy_)));
    menu_state = MenuClosing;
    shampoo_enabled = 1;
}

void HelloWorld::broomBegan() {
    if (!broom || broom_used != 0 || !broom->boundingBox().containsPoint(touch_point)) return;
    broom_used = 1;
    playTracked(broom_sound, "sweeping.m4a", false);
    broom->runAction(KivSequence::applySequence(KivRotateTo::applyRotate(1.0f, -60),
                                                KivRotateTo::applyRotate(1.0f, 60), nullptr));
    reorder(broom, 1);
    reorder(dustpan, 1);
    for (int i = 0; i < kThorns; ++i) {
        fallTo(thorns[i], kPanX0, kPanX1, kPanY0, kPanY1, 0.5f, 1, false);
        fallTo(thorn_falls[i], kPanX0, kPanX1, kPanY0, kPanY1, 0.5f, 1, false);
    }
    for (int i = 0; i < kLeaves; ++i) {
        fallTo(leaves[i], kPanX0, kPanX1, kPanY0, kPanY1, 0.5f, 10, false);
        fallTo(leaf_falls[i], kPanX0, kPanX1, kPanY0, kPanY1, 0.5f, 10, false);
    }
    KivTimer::KivScheduleOnce(this, &HelloWorld::jadu_effect, 1.1f);
}

void HelloWorld::jadu_effect(float) {
    if (task_hints[1]) {
        task_hints[1]->stopAllActions();
        task_hints[1]->applyScale(0);
    }
    stopTracked(broom_sound);
    auto away = [this](engine::Node* node, float x, float y) {
        if (node) node->runAction(KivEaseBackIn::applyAction(KivMoveTo::applyMove(1.0f, x * sx_, y * sy_)));
    };
    away(broom, -500, 156);
    away(dustpan, 1020, 156);
    for (int i = 0; i < kThorns; ++i) {
        away(thorns[i], 1020, 156);
        away(thorn_falls[i], 1020, 156);
    }
    for (int i = 0; i < kLeaves; ++i) {
        away(leaves[i], 1020, 156);
        away(leaf_falls[i], 1020, 156);
    }
    menu_endaction(0);
    for (KivImage* b : {home_button, kids_button, sound_button, legcare_button, settings_button}) {
        if (b) b->applyHidden(false);
    }
    hair_state = 2;
}

void HelloWorld::combMoved() {
    showTool(comb, "comm_comb.png");
    const engine::Rect box = comb->boundingBox();
    if (KivImage* hair = face_.hair(); hair && box.containsPoint(hair->position())) {
        combing = 1;
        arrow->applyHidden(true);
    }
    const bool onLice = (lice[1] && box.intersectsRect(lice[1]->boundingBox())) ||
                        (lice[2] && box.intersectsRect(lice[2]->boundingBox()));
    if (onLice) {
        if (star_hair == 0) loopOn(comb_sound, "brushing hair.m4a");
    } else {
        stopTracked(comb_sound);
    }
}
