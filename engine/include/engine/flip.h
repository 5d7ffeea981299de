// Instant actions that mirror a sprite horizontally (x) or vertically (y), or
// undo it. On a node that is not a sprite they do nothing.
#pragma once

#include "engine/action.h"

namespace engine {

class Flip : public ActionInstant {
public:
    enum class Axis { X, Y };

    static Flip* createX(bool flipped);  // autoreleased
    static Flip* createY(bool flipped);  // autoreleased
    Flip(Axis axis, bool flipped) : axis_(axis), flipped_(flipped) {}

    void update(float t) override;

private:
    Axis axis_;
    bool flipped_;
};

}  // namespace engine
