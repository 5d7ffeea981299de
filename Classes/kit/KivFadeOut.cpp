/*
 * Wraps the engine's fade-out creation, passing the duration through unchanged.
 */
#include "kit/KivFadeOut.h"

engine::Fade* KivFadeOut::applyFadeOut(float duration) { return engine::Fade::createOut(duration); }
