// Factory of "back" easing: the wrapped action pulls back at the start and overshoots at the end.
#pragma once

#include "engine/ease.h"

class KivEaseBackInOut {
public:
    KivEaseBackInOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyAction(engine::ActionInterval* action);
};
