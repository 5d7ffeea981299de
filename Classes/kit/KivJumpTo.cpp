/*
 * Builds the engine's absolute jump, whose vector is the landing point.
 */
#include "kit/KivJumpTo.h"

engine::Jump* KivJumpTo::applyJump(float duration, float x, float y, float height, int jumps) {
    return engine::Jump::createTo(duration, engine::Vec2(x, y), height, jumps);
}
