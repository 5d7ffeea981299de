// Factory of spawns: actions at the same time; the spawn lasts as long as its
// longest part. The parts must not fight over one property (two moves).
#pragma once

#include <cstdarg>

#include "engine/spawn.h"
#include "kit/KivNullTerminatedList.h"

class KivSpawn {
public:
    KivSpawn() = delete;

    // applySpawn(first, second, ..., NULL): the parts up to the first null.
    // An empty list gives a spawn of no length that does nothing. Autoreleased.
    template <class... Rest>
    static engine::Spawn* applySpawn(engine::FiniteTimeAction* first, Rest... rest) {
        return engine::Spawn::create(kiv_list::collect<engine::FiniteTimeAction>(first, rest...));
    }
    static engine::Spawn* applyWithTwoActions(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b);
    // The array's actions; objects that are not timed actions are skipped
    // (logged). A null array gives an empty spawn.
    static engine::Spawn* applyWithArray(engine::Array* actions);
    // C argument list of engine::FiniteTimeAction* after first, ending with a null.
    static engine::Spawn* applyWithVariableList(engine::FiniteTimeAction* first, va_list args);
};
