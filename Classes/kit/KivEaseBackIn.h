// Factory of "back" easing: the wrapped action pulls back first, then goes.
#pragma once

#include "engine/ease.h"

class KivEaseBackIn {
public:
    KivEaseBackIn() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyAction(engine::ActionInterval* action);
};
