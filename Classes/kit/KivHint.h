// The scenes' hint pictures: a picture that pops up with a jelly to show the
// next job and goes again when it is done or the tool is let go.
//
// Showing runs the Jelly entry effect (five scale steps ending at the reference
// scale s) from scale 0.1. Hiding first stops whatever the hint is running, so
// a hint let go of while it still grows goes for good: otherwise the jelly's
// later steps would bring it back to full size after the hide. Every hint of
// every scene is shown and hidden through here. Seconds; game thread only.
#pragma once

class KivImage;

class KivHint {
public:
    KivHint() = delete;

    // Jelly with steps of duration seconds (the delay is passed on and unused
    // by the jelly), then scale 0.1 for the jelly to grow it from.
    static void showHint(KivImage* hint, float duration, float delay = 0);
    // Stops the hint's actions, then scales it to 0 in seconds (at once for 0).
    static void hideHint(KivImage* hint, float seconds = 0);
};
