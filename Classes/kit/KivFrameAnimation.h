// Builder of frame-by-frame animations from picture files.
#pragma once

#include "engine/animate.h"

class KivArray;

class KivFrameAnimation {
public:
    KivFrameAnimation() = delete;

    // The action that plays, once on a sprite, the pictures named by the string
    // objects (KivString) of names, in order, delay seconds each: it lasts
    // delay x count and leaves the last picture up. Elements that are not
    // strings are skipped (logged); a missing picture keeps its time and shows
    // nothing new. Null names give an action of no length. Autoreleased.
    static engine::Animate* applyFrame(float delay, KivArray* names);
};
