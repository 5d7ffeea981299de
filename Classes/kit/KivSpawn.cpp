/*
 * Turns two actions, an array or a C argument list into the parts of one engine spawn.
 */
#include "kit/KivSpawn.h"

engine::Spawn* KivSpawn::applyWithTwoActions(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b) {
    return engine::Spawn::create(a, b);
}

engine::Spawn* KivSpawn::applyWithArray(engine::Array* actions) {
    return engine::Spawn::create(kiv_list::itemsOf<engine::FiniteTimeAction>(actions, "KivSpawn"));
}

engine::Spawn* KivSpawn::applyWithVariableList(engine::FiniteTimeAction* first, va_list args) {
    // This reads from args but does not end it; va_end remains the caller's duty.
    return engine::Spawn::create(kiv_list::collectList(first, args));
}
