/*
 * Hands the duration unchanged to the engine's X flip, keeping no state.
 */
#include "kit/KivFlipX3D.h"

engine::Flip3D* KivFlipX3D::applyFlipX3D(float duration) { return engine::Flip3D::createX(duration); }
