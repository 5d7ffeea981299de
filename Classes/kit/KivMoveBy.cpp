/*
 * Builds the engine's relative move, with the offset packed into one vector.
 */
#include "kit/KivMoveBy.h"

engine::Move* KivMoveBy::applyMove(float duration, float x, float y) {
    return engine::Move::createBy(duration, engine::Vec2(x, y));
}
