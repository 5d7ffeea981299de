/*
 * Builds the engine's relative jump, with the x and y offset packed into one vector.
 */
#include "kit/KivJumpBy.h"

engine::Jump* KivJumpBy::applyJump(float duration, float x, float y, float height, int jumps) {
    return engine::Jump::createBy(duration, engine::Vec2(x, y), height, jumps);
}
