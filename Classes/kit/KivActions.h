// Factory of sequences: actions one after another. A part starts when its
// turn comes, so it reads the node as the part before left it.
#pragma once

#include <cstdarg>

#include "engine/sequence.h"
#include "kit/KivNullTerminatedList.h"

class KivSequence {
public:
    KivSequence() = delete;

    // applySequence(first, second, ..., NULL): the parts up to the first null.
    // An empty list gives a sequence of no length that does nothing. Autoreleased.
    template <class... Rest>
    static engine::Sequence* applySequence(engine::FiniteTimeAction* first, Rest... rest) {
        return engine::Sequence::create(kiv_list::collect<engine::FiniteTimeAction>(first, rest...));
    }
    static engine::Sequence* applyWithTwoActions(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b);
    // The array's actions in order; objects that are not timed actions are
    // skipped (logged). A null array gives an empty sequence.
    static engine::Sequence* applyWithArray(engine::Array* actions);
    // C argument list of engine::FiniteTimeAction* after first, ending with a null.
    static engine::Sequence* applyWithVariableList(engine::FiniteTimeAction* first, va_list args);
};
