// Kit factories of easings: each wraps a timed action and changes how its
// time runs (in, out, in-out; plain, back, bounce, elastic). Null in, null out.
//
// Index:
//   KivEaseIn            rate: the wrapped action starts slowly (t^rate)
//   KivEaseOut           rate: the wrapped action ends slowly (t^(1/rate))
//   KivEaseInOut         rate: the wrapped action starts and ends slowly
//   KivEaseBackIn        back: the wrapped action pulls back first, then goes
//   KivEaseBackOut       back: the wrapped action overshoots the end, then settles
//   KivEaseBackInOut     back: the wrapped action pulls back at the start and overshoots at the end
//   KivEaseBounce        bounce: the plain bounce wrapper: the action keeps linear timing
//   KivEaseBounceIn      bounce: the action bounces at its start
//   KivEaseBounceOut     bounce: the action bounces into its end
//   KivEaseBounceInOut   bounce: the action bounces at both ends
//   KivEaseElastic       elastic: the plain elastic wrapper: the action keeps linear timing
//   KivEaseElasticIn     elastic: the action winds up like a spring first
//   KivEaseElasticOut    elastic: the action springs past its end and settles
//   KivEaseElasticInOut  elastic: the action springs at both ends
#pragma once

#include "engine/ease.h"

// Factory of rate easing: the wrapped action starts slowly (t^rate).
class KivEaseIn {
public:
    KivEaseIn() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseIn(engine::ActionInterval* action, float rate);
};

// Factory of rate easing: the wrapped action ends slowly (t^(1/rate)).
class KivEaseOut {
public:
    KivEaseOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseOut(engine::ActionInterval* action, float rate);
};

// Factory of rate easing: the wrapped action starts and ends slowly.
class KivEaseInOut {
public:
    KivEaseInOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseInOut(engine::ActionInterval* action, float rate);
};

// Factory of "back" easing: the wrapped action pulls back first, then goes.
class KivEaseBackIn {
public:
    KivEaseBackIn() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyAction(engine::ActionInterval* action);
};

// Factory of "back" easing: the wrapped action overshoots the end, then settles.
class KivEaseBackOut {
public:
    KivEaseBackOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyAction(engine::ActionInterval* action);
};

// Factory of "back" easing: the wrapped action pulls back at the start and overshoots at the end.
class KivEaseBackInOut {
public:
    KivEaseBackInOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyAction(engine::ActionInterval* action);
};

// Factory of bounce easing. The plain bounce wrapper: the action keeps linear timing.
class KivEaseBounce {
public:
    KivEaseBounce() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseBounce(engine::ActionInterval* action);
};

// Factory of bounce easing. The action bounces at its start.
class KivEaseBounceIn {
public:
    KivEaseBounceIn() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseBounceIn(engine::ActionInterval* action);
};

// Factory of bounce easing. The action bounces into its end.
class KivEaseBounceOut {
public:
    KivEaseBounceOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseBounceOut(engine::ActionInterval* action);
};

// Factory of bounce easing. The action bounces at both ends.
class KivEaseBounceInOut {
public:
    KivEaseBounceInOut() = delete;

    // Null when action is null. Autoreleased.
    static engine::Ease* applyEaseBounceInOut(engine::ActionInterval* action);
};

// Factory of elastic easing. The plain elastic wrapper: the action keeps linear timing.
class KivEaseElastic {
public:
    KivEaseElastic() = delete;

    // Default period (0.3 of the action's time). Null when action is null. Autoreleased.
    static engine::Ease* applyEaseElastic(engine::ActionInterval* action);
    // period: length of one swing as a fraction of the action's time.
    static engine::Ease* applyEaseElastic(engine::ActionInterval* action, float period);
};

// Factory of elastic easing. The action winds up like a spring first.
class KivEaseElasticIn {
public:
    KivEaseElasticIn() = delete;

    // Default period (0.3 of the action's time). Null when action is null. Autoreleased.
    static engine::Ease* applyEaseElasticIn(engine::ActionInterval* action);
    // period: length of one swing as a fraction of the action's time.
    static engine::Ease* applyEaseElasticIn(engine::ActionInterval* action, float period);
};

// Factory of elastic easing. The action springs past its end and settles.
class KivEaseElasticOut {
public:
    KivEaseElasticOut() = delete;

    // Default period (0.3 of the action's time). Null when action is null. Autoreleased.
    static engine::Ease* applyEaseElasticOut(engine::ActionInterval* action);
    // period: length of one swing as a fraction of the action's time.
    static engine::Ease* applyEaseElasticOut(engine::ActionInterval* action, float period);
};

// Factory of elastic easing. The action springs at both ends.
class KivEaseElasticInOut {
public:
    KivEaseElasticInOut() = delete;

    // Default period (0.3 of the action's time). Null when action is null. Autoreleased.
    static engine::Ease* applyEaseElasticInOut(engine::ActionInterval* action);
    // period: length of one swing as a fraction of the action's time.
    static engine::Ease* applyEaseElasticInOut(engine::ActionInterval* action, float period);
};
