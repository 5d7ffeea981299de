// Factory of the bare engine action: does nothing and is done at once.
#pragma once

#include "engine/action.h"

class KivAction {
public:
    KivAction() = delete;

    // Autoreleased.
    static engine::Action* create();
};
