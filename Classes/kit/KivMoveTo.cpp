/*
 * Builds the engine's absolute move, whose vector is the destination.
 */
#include "kit/KivMoveTo.h"

engine::Move* KivMoveTo::applyMove(float duration, float x, float y) {
    return engine::Move::createTo(duration, engine::Vec2(x, y));
}
