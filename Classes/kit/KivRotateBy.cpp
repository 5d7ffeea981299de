/*
 * Builds relative rotations by forwarding duration and angle to the engine's createBy.
 */
#include "kit/KivRotateBy.h"

engine::Rotate* KivRotateBy::applyRotate(float duration, float degrees) {
    return engine::Rotate::createBy(duration, degrees);
}
