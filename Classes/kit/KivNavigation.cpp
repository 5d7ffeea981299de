/*
 * Forwards screen changes to the shared director and keeps no state; only the change with a
 * transition does work of its own, checking the scene and building the transition first.
 */
#include "kit/KivNavigation.h"

#include "engine/director.h"
#include "engine/log.h"
#include "engine/transition_scene.h"

void KivNavigation::presentView(engine::Scene* scene, KivTransition transition, float duration) {
    if (!scene) {
        engine::logWarning("KivNavigation: no scene to present");
        return;
    }
    // The transition is itself a scene that wraps the new one, so it is what the director receives
    // below.
    engine::TransitionScene* change = createKivTransition(transition, duration, scene);
    // Null means the kind is not known; returning here leaves the director untouched, so the
    // running scene stays.
    if (!change) {
        engine::logWarning("KivNavigation: no transition of kind %d, the running scene stays",
                           static_cast<int>(transition));
        return;
    }
    engine::Director::shared().replaceScene(change);
}

void KivNavigation::presentView(engine::Scene* scene) { engine::Director::shared().replaceScene(scene); }

void KivNavigation::pushView(engine::Scene* scene) { engine::Director::shared().pushScene(scene); }

void KivNavigation::popView() { engine::Director::shared().popScene(); }

void KivNavigation::popToRootView() { engine::Director::shared().popToRootScene(); }

void KivNavigation::end() { engine::Director::shared().end(); }

void KivNavigation::pause() { engine::Director::shared().pause(); }

void KivNavigation::resume() { engine::Director::shared().resume(); }
