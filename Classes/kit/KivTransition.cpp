#include "kit/KivTransition.h"

#include "engine/transition_scene.h"

engine::TransitionScene* createKivTransition(KivTransition kind, float duration, engine::Scene* scene) {
    const int value = static_cast<int>(kind);
    if (value < 0 || value >= kKivTransitionCount || !scene) return nullptr;
    // Every kind runs through the engine's transition lifecycle (both scenes on
    // stage for the duration, then the new one takes over); the looks of the
    // kinds plug in here.
    return engine::TransitionScene::create(duration, scene);
}
