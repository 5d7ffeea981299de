/*
 * Builds scalings to absolute factors through the engine's createTo, uniform or one per axis.
 */
#include "kit/KivScaleTo.h"

engine::Scale* KivScaleTo::applyScale(float duration, float s) {
    return engine::Scale::createTo(duration, s);
}

engine::Scale* KivScaleTo::applyScale(float duration, float sx, float sy) {
    return engine::Scale::createTo(duration, sx, sy);
}
