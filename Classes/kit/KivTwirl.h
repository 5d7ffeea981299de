// Factory of the twirl grid effect (the picture twists about a centre).
#pragma once

#include "engine/twirl.h"

class KivTwirl {
public:
    KivTwirl() = delete;

    // centre in the node's space; amplitude in radians at the centre; twirls negative
    // counts as 0. Autoreleased.
    static engine::Twirl* applyTwirl(float duration, int gridWidth, int gridHeight, float centreX,
                                     float centreY, int twirls, float amplitude);
};
