// The renderer-initialisation entry shared by every platform (the JNI library,
// the desktop and headless players): the first call starts the game, later calls
// only restore the drawing state after the surface was re-created.
#pragma once

#include "engine/view.h"

class GameApp;

class AppLaunch {
public:
    // width x height: the drawing surface in pixels. Returns true when this call
    // started the game (the first one), false for a re-created surface.
    static bool onRendererInit(int width, int height);

    // The one GL view of the process, created on first use (frame size 0 x 0
    // until the first renderer initialisation sets it).
    static engine::View* sharedGlView();

    // The one application object, or null before the first start.
    static GameApp* app();
};
