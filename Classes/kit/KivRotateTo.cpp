/*
 * Builds rotations to an absolute angle by forwarding to the engine's createTo.
 */
#include "kit/KivRotateTo.h"

engine::Rotate* KivRotateTo::applyRotate(float duration, float degrees) {
    return engine::Rotate::createTo(duration, degrees);
}
