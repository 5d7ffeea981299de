// The one way the game changes screens: thin calls into the director's scene
// stack. Holds no state. Scene changes take effect at the start of the next
// frame. Game thread only.
#pragma once

#include "kit/KivTransition.h"

namespace engine {
class Scene;
}

class KivNavigation {
public:
    KivNavigation() = delete;

    // Replaces the running scene with scene through the transition of that kind
    // lasting duration seconds; the old scene is released when it has finished.
    // A kind outside 0..33 does nothing: the running scene stays.
    static void presentView(engine::Scene* scene, KivTransition transition, float duration);
    // Replaces the running scene with scene at once (shown on the next frame).
    static void presentView(engine::Scene* scene);
    // Puts scene over the running one, which stays on the stack for popView.
    static void pushView(engine::Scene* scene);
    static void popView();
    // Back to the first scene of the stack.
    static void popToRootView();
    // Ends the director: the game stops.
    static void end();
    // Frame updates, actions and timers stop and go on; drawing goes on.
    static void pause();
    static void resume();
};
