/*
 * Wraps the engine's fade-in creation, passing the duration through unchanged.
 */
#include "kit/KivFadeIn.h"

engine::Fade* KivFadeIn::applyFadeIn(float duration) { return engine::Fade::createIn(duration); }
