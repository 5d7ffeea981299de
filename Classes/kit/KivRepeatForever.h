// Factory of an action repeated without end (it stops with the node's clean-up).
#pragma once

#include "engine/repeat_forever.h"

class KivRepeatForever {
public:
    KivRepeatForever() = delete;

    // Null when action is null. Autoreleased.
    static engine::RepeatForever* applyRepeatForever(engine::ActionInterval* action);
};
