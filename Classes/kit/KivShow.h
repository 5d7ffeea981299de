// Factory of the instant show.
#pragma once

#include "engine/visibility.h"

class KivShow {
public:
    KivShow() = delete;

    // Autoreleased.
    static engine::Visibility* create();
};
