/*
 * Hands the action and its round count straight to the engine's repeat factory.
 */
#include "kit/KivRepeat.h"

engine::Repeat* KivRepeat::applyRepeat(engine::FiniteTimeAction* action, unsigned times) {
    return engine::Repeat::create(action, times);
}
