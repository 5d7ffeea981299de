// Factory of the instant hide.
#pragma once

#include "engine/visibility.h"

class KivHide {
public:
    KivHide() = delete;

    // Autoreleased.
    static engine::Visibility* create();
};
