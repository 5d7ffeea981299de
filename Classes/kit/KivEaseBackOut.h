// Factory of "back" easing: the wrapped action overshoots the end, then settles.
#pragma once

#include "engine/ease.h"

class KivEaseBackOut {
public:
    KivEaseBackOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyAction(engine::ActionInterval* action);
};
