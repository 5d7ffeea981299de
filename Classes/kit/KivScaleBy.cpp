/*
 * Builds relative scalings through the engine's createBy, with one factor or one per axis.
 */
#include "kit/KivScaleBy.h"

engine::Scale* KivScaleBy::applyScale(float duration, float s) {
    return engine::Scale::createBy(duration, s);
}

engine::Scale* KivScaleBy::applyScale(float duration, float sx, float sy) {
    return engine::Scale::createBy(duration, sx, sy);
}
