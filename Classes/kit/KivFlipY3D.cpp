/*
 * Hands the duration unchanged to the engine's Y flip, keeping no state.
 */
#include "kit/KivFlipY3D.h"

engine::Flip3D* KivFlipY3D::applyFlipY3D(float duration) { return engine::Flip3D::createY(duration); }
