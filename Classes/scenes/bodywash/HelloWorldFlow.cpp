// The body wash's flow between its steps: the slide-in of the tool icons and
// the hammer plate, the obstacle and task hints with their timers, the tools'
// first-use hints let go on release, the star, smoke and sparkle rewards, and
// the kid's face handlers that forward to the face rig. It touches hint_step,
// tool_hint_shown and scene_mode (the end of a pick's short pause).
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

namespace {

constexpr const char* kRemoveClothes = "Remove The Clothes Please.m4a";

}  // namespace

void HelloWorld::entry_action(float) {
    for (int i = 0; i < kToolIcons; ++i) {
        const IconLook& icon = kIcons[i];
        tool_icons[i]->applyAction(
            KivEaseBackOut::applyAction(KivMoveTo::applyMove(icon.slideSeconds, kIconX * sx_, icon.endY * sy_)));
        // Each icon pops up from nothing (the jelly's delay goes unused).
        KivActionEffects::KivEntryAction(tool_icons[i], icon.jellySeconds, icon.slideSeconds + 0.2f, Jelly);
        tool_icons[i]->applyScale(0);
    }
    hammer_plate->applyAction(KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, kPlateAt.x * sx_, kPlateAt.y * sy_)));
    hammer_button->applyAction(
        KivEaseBackOut::applyAction(KivMoveTo::applyMove(1.0f, kHammerButtonAt.x * sx_, kHammerButtonAt.y * sy_)));
    KivSound::playEffect(kObstacles[obstacle_kind - 1].openingVoice);
}

void HelloWorld::hint_effect(float) {
    KivSound::playEffect(kButtonSound);
    showHint(obstacle_hints[kObstacles[obstacle_kind - 1].hint - 1], 0.2f, 0.1f);
}

void HelloWorld::hint_effect1(float) {
    if (hint_step == 0) {
        obstacle_hints[kObstacles[obstacle_kind - 1].hint - 1]->applyAction(KivScaleTo::applyScale(0.3f, 0));
    } else if (hint_step == 1) {
        task_hints[0]->applyAction(KivScaleTo::applyScale(0.1f, 0));
        hint_step = 4;
        KivTimer::KivScheduleOnce(this, &HelloWorld::hint_effect3, 0.3f);
    }
}

void HelloWorld::hint_effect2(float) {
    // The clothes may already be in the basket (they can go from 1 s before
    // this); then the prompt must not start repeating for the rest of the visit.
    if (clothes_done == 1) return;
    KivSound::playEffect(kRemoveClothes);
    KivTimer::KivSchedule(this, &HelloWorld::remove_sound, 5.0f);
    showHint(task_hints[0], 0.2f, 0.1f);
}

void HelloWorld::hint_effect3(float) {
    if (hint_step != 4) return;
    KivSound::playEffect(kButtonSound);
    showHint(task_hints[1], 0.2f, 0.1f);
}

void HelloWorld::hint_end(float) { tool_hint_shown = 0; }
void HelloWorld::remove_sound(float) { KivSound::playEffect(kRemoveClothes); }
void HelloWorld::indicator_dis(float) { arrow->applyHidden(false); }
// Only a pick's own pause ends here: a wardrobe that opened meanwhile keeps its mode.
void HelloWorld::phase_back(float) {
    if (scene_mode == ToolJustPicked) scene_mode = FreePlay;
}

namespace {

KivParticle* burst(engine::Node* parent, const char* file, engine::Vec2 at, float sx, float sy, int z) {
    KivParticle* p = KivParticle::particleAdd(nullptr, file, at.x, at.y);
    p->applyScaleX(sx);
    p->applyScaleY(sy);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p, z);
    return p;
}

}  // namespace

void HelloWorld::star_particle() {
    burst(this, "starsExplosion.plist", ref(512, 384), sx_, sy_, 0);
    KivSound::playEffect("Goggles Change.m4a");
}

void HelloWorld::wall_particle() { burst(this, "smoke_particle.plist", ref(448, 100), sx_, sy_, 0); }

void HelloWorld::dress_up_particle(float x, float y) {
    burst(this, "puzzleExplosion.plist", engine::Vec2(x, y), sx_, sy_, kSparkleZ);
    KivSound::playEffect("Hat Change.m4a");
}

void HelloWorld::toolHintRelease() {
    if (active_tool < ShowerTool || active_tool > ShampooTool || tool_hint_shown != 1) return;
    if (thorns_dropped <= 8) {
        task_hints[0]->applyScale(0);
        task_hints[1]->stopAllActions();
        showHint(task_hints[1], 0.3f, 0.2f);
    }
    auto shrink = [this](int hint) { task_hints[hint - 1]->applyAction(KivScaleTo::applyScale(0.1f, 0)); };
    switch (active_tool) {
        case ShowerTool:
        case TowelTool:
            shrink(active_tool == ShowerTool ? 6 : 7);
            KivTimer::KivScheduleOnce(this, &HelloWorld::hint_end, 0.2f);
            break;
        case ShampooTool:
            stopTracked(spray_sound);
            [[fallthrough]];
        case CombTool:
        case BrushTool:
            shrink(active_tool == CombTool ? 3 : active_tool == BrushTool ? 4 : 5);
            tool_hint_shown = 0;
            break;
        default:  // shorts, soap: the flag stays until a later release clears it
            break;
    }
}

// ---- The kid's face ----

void HelloWorld::normalExpression(float) { face_.normalExpression(); }
void HelloWorld::checkNormalExpression(float) { face_.checkNormalExpression(); }
void HelloWorld::blinkingEyeExpression(float) { face_.blinkingEyeExpression(); }
void HelloWorld::hitExpression(float) { face_.hitExpression(); }
void HelloWorld::happyExpression(float) { face_.happyExpression(); }
void HelloWorld::confusedExpression(float) { face_.confusedExpression(); }
void HelloWorld::leftEyeCloseExpression(float) { face_.leftEyeCloseExpression(); }
void HelloWorld::rightEyeCloseExpression(float) { face_.rightEyeCloseExpression(); }
void HelloWorld::double_tap_back(float) { face_.doubleTapBack(); }
int HelloWorld::faceReady() const { return face_.readyFlag(); }
int HelloWorld::doubleTapLatch() const { return face_.doubleTapLatch(); }
KivImage* HelloWorld::faceSprite() const { return face_.face(); }
KivImage* HelloWorld::lipsSprite() const { return face_.lips(); }
