#include "kit/KivActions.h"

engine::Sequence* KivSequence::applyWithTwoActions(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b) {
    return engine::Sequence::create(a, b);
}

engine::Sequence* KivSequence::applyWithArray(engine::Array* actions) {
    return engine::Sequence::create(kiv_list::itemsOf<engine::FiniteTimeAction>(actions, "KivSequence"));
}

engine::Sequence* KivSequence::applyWithVariableList(engine::FiniteTimeAction* first, va_list args) {
    return engine::Sequence::create(kiv_list::collectList(first, args));
}
