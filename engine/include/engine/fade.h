// Fades a node's opacity (0..255) in, out, or to a value.
//
// Duration in seconds. Every fade starts from the opacity the node has when
// the action starts, so a fade-in of a half-transparent node rises from where
// it is instead of flashing to transparent first. Values are rounded to the
// nearest step and kept within 0..255 under overshooting easings.
#pragma once

#include <cstdint>

#include "engine/action.h"

namespace engine {

class Fade : public ActionInterval {
public:
    static Fade* createIn(float duration);                         // to 255; autoreleased
    static Fade* createOut(float duration);                        // to 0
    static Fade* createTo(float duration, std::uint8_t opacity);
    Fade(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

}  // namespace engine
