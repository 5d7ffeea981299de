// Ready-made effects on a sprite, an image menu item or a menu: slide-ins from
// outside the window, slide-outs, a pulse, a shake and a jelly wobble.
//
// Each call runs the effect on the node at once. The window size and the
// node's position are read when the effect is built. Durations and delays in
// seconds. The reference scale s = (winWidth / 768 + winHeight / 1024) / 2
// (0.4427083 in the 320 x 480 window): Pulse and Jelly end with the node at s
// on both axes, whatever scale it had. Game thread only.
#pragma once

#include "kit/ActionEffects.h"

namespace engine {
class ImageMenuItem;
class Menu;
class Node;
class Sprite;
}  // namespace engine

class KivActionEffects {
public:
    KivActionEffects() = delete;

    // Slides (0-7): a pause of delay seconds, then one eased move over duration
    // seconds; the entries put the node off-screen at once, so it stays hidden
    // during the pause. Pulse: pause, scale to 0.8 s, scale to s, each step
    // lasting duration. Shake: stops the node's actions, pauses, then 16 moves
    // of 0.03 s back to where it was (duration unused). Jelly: five scale steps
    // of duration each (delay unused).
    static void KivEntryAction(engine::Sprite* sprite, float duration, float delay, ActionEffects effect);
    static void KivEntryAction(engine::Sprite* sprite, float duration, ActionEffects effect);  // delay 0
    static void KivEntryAction(engine::Sprite* sprite, ActionEffects effect);  // duration and delay 0
    static void KivEntryAction(engine::ImageMenuItem* item, float duration, float delay,
                               ActionEffects effect);
    static void KivEntryAction(engine::ImageMenuItem* item, float duration, ActionEffects effect);
    static void KivEntryAction(engine::ImageMenuItem* item, ActionEffects effect);
    static void KivEntryAction(engine::Menu* menu, float duration, float delay, ActionEffects effect);
    static void KivEntryAction(engine::Menu* menu, float duration, ActionEffects effect);
    static void KivEntryAction(engine::Menu* menu, ActionEffects effect);

    // The reference scale of the current window.
    static float referenceScale();

private:
    static void run(engine::Node* node, float duration, float delay, ActionEffects effect);
};
