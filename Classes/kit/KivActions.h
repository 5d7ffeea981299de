// Kit factories of timed and instant actions: moves, jumps, scales,
// rotations, fades, show and hide, pauses, and the sequence, spawn and repeat
// wrappers that combine them. Each factory returns an autoreleased engine action.
//
// Index:
//   KivAction          bare engine action
//   KivActionInterval  a bare timed action
//   KivDelayTime       pauses, mostly the first part of a sequence
//   KivMoveTo          straight moves to the point (window points, the parent's space)
//   KivMoveBy          straight moves by the offset (window points, the parent's space)
//   KivJumpTo          hopping moves to a point (window points, the parent's space)
//   KivJumpBy          hopping moves by an offset (window points, the parent's space)
//   KivScaleTo         scalings to a factor
//   KivScaleBy         scalings by a factor (multiplying the scale the node has when it starts)
//   KivRotateTo        rotations to an angle (the shorter way round)
//   KivRotateBy        rotations by an angle
//   KivFadeIn          fades to full opacity (from the opacity the node has when it starts)
//   KivFadeOut         fades to transparent
//   KivFadeTo          fades to a given opacity
//   KivShow            instant show
//   KivHide            instant hide
//   KivSequence        sequences
//   KivSpawn           spawns
//   KivRepeat          an action repeated a number of times in a row
//   KivRepeatForever   an action repeated without end (it stops with the node's clean-up)
#pragma once

#include <cstdarg>

#include "engine/action.h"
#include "engine/delay.h"
#include "engine/fade.h"
#include "engine/jump.h"
#include "engine/move.h"
#include "engine/repeat.h"
#include "engine/repeat_forever.h"
#include "engine/rotate.h"
#include "engine/scale.h"
#include "engine/sequence.h"
#include "engine/spawn.h"
#include "engine/visibility.h"
#include "kit/KivNullTerminatedList.h"

// Factory of the bare engine action: does nothing and is done at once.
class KivAction {
public:
    KivAction() = delete;

    // Autoreleased.
    static engine::Action* create();
};

// Factory of a bare timed action: it changes nothing for its duration
// (a pause, the simplest timed action the engine has).
class KivActionInterval {
public:
    KivActionInterval() = delete;

    // duration in seconds; autoreleased.
    static engine::ActionInterval* applyActionInterval(float duration);
};

// Factory of pauses, mostly the first part of a sequence.
class KivDelayTime {
public:
    KivDelayTime() = delete;

    // duration in seconds; autoreleased.
    static engine::Delay* applyDelayTime(float duration);
};

// Factory of straight moves to the point (window points, the parent's space).
class KivMoveTo {
public:
    KivMoveTo() = delete;

    // duration in seconds; autoreleased.
    static engine::Move* applyMove(float duration, float x, float y);
};

// Factory of straight moves by the offset (window points, the parent's space).
class KivMoveBy {
public:
    KivMoveBy() = delete;

    // duration in seconds; autoreleased.
    static engine::Move* applyMove(float duration, float x, float y);
};

// Factory of hopping moves to a point (window points, the parent's space).
class KivJumpTo {
public:
    KivJumpTo() = delete;

    // duration in seconds; height in window points above the straight line;
    // jumps is the number of hops. Autoreleased.
    static engine::Jump* applyJump(float duration, float x, float y, float height, int jumps);
};

// Factory of hopping moves by an offset (window points, the parent's space).
class KivJumpBy {
public:
    KivJumpBy() = delete;

    // duration in seconds; height in window points above the straight line;
    // jumps is the number of hops. Autoreleased.
    static engine::Jump* applyJump(float duration, float x, float y, float height, int jumps);
};

// Factory of scalings to a factor; factors are plain multipliers.
class KivScaleTo {
public:
    KivScaleTo() = delete;

    // Both axes; duration in seconds; autoreleased.
    static engine::Scale* applyScale(float duration, float s);
    // Each axis on its own.
    static engine::Scale* applyScale(float duration, float sx, float sy);
};

// Factory of scalings by a factor (multiplying the scale the node has when it starts); factors are plain
// multipliers.
class KivScaleBy {
public:
    KivScaleBy() = delete;

    // Both axes; duration in seconds; autoreleased.
    static engine::Scale* applyScale(float duration, float s);
    // Each axis on its own.
    static engine::Scale* applyScale(float duration, float sx, float sy);
};

// Factory of rotations to an angle (the shorter way round); degrees, clockwise.
class KivRotateTo {
public:
    KivRotateTo() = delete;

    // duration in seconds; autoreleased.
    static engine::Rotate* applyRotate(float duration, float degrees);
};

// Factory of rotations by an angle; degrees, clockwise.
class KivRotateBy {
public:
    KivRotateBy() = delete;

    // duration in seconds; autoreleased.
    static engine::Rotate* applyRotate(float duration, float degrees);
};

// Factory of fades to full opacity (from the opacity the node has when it starts).
class KivFadeIn {
public:
    KivFadeIn() = delete;

    // duration in seconds; autoreleased.
    static engine::Fade* applyFadeIn(float duration);
};

// Factory of fades to transparent.
class KivFadeOut {
public:
    KivFadeOut() = delete;

    // duration in seconds; autoreleased.
    static engine::Fade* applyFadeOut(float duration);
};

// Factory of fades to a given opacity.
class KivFadeTo {
public:
    KivFadeTo() = delete;

    // duration in seconds; opacity 0-255 (values outside are clamped, so 300 is
    // fully opaque rather than wrapping round to nearly transparent). Autoreleased.
    static engine::Fade* applyFade(float duration, int opacity);
};

// Factory of the instant show.
class KivShow {
public:
    KivShow() = delete;

    // Autoreleased.
    static engine::Visibility* create();
};

// Factory of the instant hide.
class KivHide {
public:
    KivHide() = delete;

    // Autoreleased.
    static engine::Visibility* create();
};

// Factory of sequences: actions one after another. A part starts when its
// turn comes, so it reads the node as the part before left it.
class KivSequence {
public:
    KivSequence() = delete;

    // applySequence(first, second, ..., NULL): the parts up to the first null.
    // An empty list gives a sequence of no length that does nothing. Autoreleased.
    template <class... Rest>
    static engine::Sequence* applySequence(engine::FiniteTimeAction* first, Rest... rest) {
        return engine::Sequence::create(kiv_list::collect<engine::FiniteTimeAction>(first, rest...));
    }
    static engine::Sequence* applyWithTwoActions(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b);
    // The array's actions in order; objects that are not timed actions are
    // skipped (logged). A null array gives an empty sequence.
    static engine::Sequence* applyWithArray(engine::Array* actions);
    // C argument list of engine::FiniteTimeAction* after first, ending with a null.
    static engine::Sequence* applyWithVariableList(engine::FiniteTimeAction* first, va_list args);
};

// Factory of spawns: actions at the same time; the spawn lasts as long as its
// longest part. The parts must not fight over one property (two moves).
class KivSpawn {
public:
    KivSpawn() = delete;

    // applySpawn(first, second, ..., NULL): the parts up to the first null.
    // An empty list gives a spawn of no length that does nothing. Autoreleased.
    template <class... Rest>
    static engine::Spawn* applySpawn(engine::FiniteTimeAction* first, Rest... rest) {
        return engine::Spawn::create(kiv_list::collect<engine::FiniteTimeAction>(first, rest...));
    }
    static engine::Spawn* applyWithTwoActions(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b);
    // The array's actions; objects that are not timed actions are skipped
    // (logged). A null array gives an empty spawn.
    static engine::Spawn* applyWithArray(engine::Array* actions);
    // C argument list of engine::FiniteTimeAction* after first, ending with a null.
    static engine::Spawn* applyWithVariableList(engine::FiniteTimeAction* first, va_list args);
};

// Factory of an action repeated a number of times in a row.
class KivRepeat {
public:
    KivRepeat() = delete;

    // Each round reads the node afresh; null when action is null. Autoreleased.
    static engine::Repeat* applyRepeat(engine::FiniteTimeAction* action, unsigned times);
};

// Factory of an action repeated without end (it stops with the node's clean-up).
class KivRepeatForever {
public:
    KivRepeatForever() = delete;

    // Null when action is null. Autoreleased.
    static engine::RepeatForever* applyRepeatForever(engine::ActionInterval* action);
};
