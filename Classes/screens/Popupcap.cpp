/*
 * Makes a bare layer in its own scene; init only switches the keypad on and succeeds.
 */
#include "screens/Popupcap.h"

#include "engine/scene.h"
#include "kit/KivSceneSkeleton.h"

engine::Scene* Popupcap::scene() { return KivSceneSkeleton::scene<Popupcap>(); }

Popupcap* Popupcap::create() { return KivSceneSkeleton::create<Popupcap>(); }

bool Popupcap::init() {
    setKeypadEnabled(true);
    return true;
}
