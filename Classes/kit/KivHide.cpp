/*
 * Wraps the engine's instant hide action, so no duration is taken.
 */
#include "kit/KivHide.h"

engine::Visibility* KivHide::create() { return engine::Visibility::createHide(); }
