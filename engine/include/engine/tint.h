// Tints a node's colour to a colour, or by per-component amounts.
//
// Components 0..255; "by" amounts may be negative. Duration in seconds. The
// start colour is read when the action starts; values are rounded and kept
// within 0..255.
#pragma once

#include "engine/action.h"
#include "engine/color.h"

namespace engine {

class Tint : public ActionInterval {
public:
    static Tint* createTo(float duration, Color3B color);                 // autoreleased
    static Tint* createBy(float duration, int red, int green, int blue);  // autoreleased
    Tint(float duration, int red, int green, int blue, bool relative);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int value_[3];
    bool relative_;
    float from_[3] = {255, 255, 255};
    float to_[3] = {255, 255, 255};
};

}  // namespace engine
