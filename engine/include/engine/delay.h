// A pause of a given length in seconds; changes nothing. Mostly a part of a
// sequence ("wait 0.5 s, then ...").
#pragma once

#include "engine/action.h"

namespace engine {

class Delay : public ActionInterval {
public:
    static Delay* create(float duration);  // autoreleased
    explicit Delay(float duration) : ActionInterval(duration) {}

    void update(float) override {}
};

}  // namespace engine
