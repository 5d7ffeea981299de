/*
 * Turns plain arguments into engine actions, mostly by passing them straight to the matching
 * engine create call. Coordinates are packed into a Vec2, fade opacity is clamped, and arrays or
 * argument lists are first gathered into one collection for the sequence or spawn. Nothing here
 * runs an action: the caller gives the result to a node or nests it in another action.
 */
#include "kit/KivActions.h"

#include <algorithm>
#include <cstdint>

engine::Action* KivAction::create() { return engine::makeAutoreleased<engine::Action>(); }

engine::ActionInterval* KivActionInterval::applyActionInterval(float duration) {
    return engine::Delay::create(duration);
}

engine::Delay* KivDelayTime::applyDelayTime(float duration) { return engine::Delay::create(duration); }

engine::Move* KivMoveTo::applyMove(float duration, float x, float y) {
    return engine::Move::createTo(duration, engine::Vec2(x, y));
}

// Takes the same arguments as KivMoveTo::applyMove, but x and y are an offset here, so mixing up
// the two classes compiles and moves the node elsewhere.
engine::Move* KivMoveBy::applyMove(float duration, float x, float y) {
    return engine::Move::createBy(duration, engine::Vec2(x, y));
}

engine::Jump* KivJumpTo::applyJump(float duration, float x, float y, float height, int jumps) {
    return engine::Jump::createTo(duration, engine::Vec2(x, y), height, jumps);
}

engine::Jump* KivJumpBy::applyJump(float duration, float x, float y, float height, int jumps) {
    return engine::Jump::createBy(duration, engine::Vec2(x, y), height, jumps);
}

engine::Scale* KivScaleTo::applyScale(float duration, float s) {
    return engine::Scale::createTo(duration, s);
}

engine::Scale* KivScaleTo::applyScale(float duration, float sx, float sy) {
    return engine::Scale::createTo(duration, sx, sy);
}

engine::Scale* KivScaleBy::applyScale(float duration, float s) {
    return engine::Scale::createBy(duration, s);
}

engine::Scale* KivScaleBy::applyScale(float duration, float sx, float sy) {
    return engine::Scale::createBy(duration, sx, sy);
}

engine::Rotate* KivRotateTo::applyRotate(float duration, float degrees) {
    return engine::Rotate::createTo(duration, degrees);
}

engine::Rotate* KivRotateBy::applyRotate(float duration, float degrees) {
    return engine::Rotate::createBy(duration, degrees);
}

engine::Fade* KivFadeIn::applyFadeIn(float duration) { return engine::Fade::createIn(duration); }

engine::Fade* KivFadeOut::applyFadeOut(float duration) { return engine::Fade::createOut(duration); }

// The clamp has to come before the narrowing cast: -20 becomes 0, while the cast alone would turn
// it into 236.
engine::Fade* KivFadeTo::applyFade(float duration, int opacity) {
    return engine::Fade::createTo(duration, static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
}

engine::Visibility* KivShow::create() { return engine::Visibility::createShow(); }

engine::Visibility* KivHide::create() { return engine::Visibility::createHide(); }

engine::Sequence* KivSequence::applyWithTwoActions(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b) {
    return engine::Sequence::create(a, b);
}

// The array holds untyped objects, so itemsOf picks out the timed actions before the sequence is
// built.
engine::Sequence* KivSequence::applyWithArray(engine::Array* actions) {
    return engine::Sequence::create(kiv_list::itemsOf<engine::FiniteTimeAction>(actions, "KivSequence"));
}

// This neither starts nor ends args: va_start before the call and va_end after it belong to the
// caller. The list needs its closing null, as nothing else marks its end.
engine::Sequence* KivSequence::applyWithVariableList(engine::FiniteTimeAction* first, va_list args) {
    return engine::Sequence::create(kiv_list::collectList(first, args));
}

engine::Spawn* KivSpawn::applyWithTwoActions(engine::FiniteTimeAction* a, engine::FiniteTimeAction* b) {
    return engine::Spawn::create(a, b);
}

engine::Spawn* KivSpawn::applyWithArray(engine::Array* actions) {
    return engine::Spawn::create(kiv_list::itemsOf<engine::FiniteTimeAction>(actions, "KivSpawn"));
}

// The same contract for args as in KivSequence::applyWithVariableList.
engine::Spawn* KivSpawn::applyWithVariableList(engine::FiniteTimeAction* first, va_list args) {
    return engine::Spawn::create(kiv_list::collectList(first, args));
}

engine::Repeat* KivRepeat::applyRepeat(engine::FiniteTimeAction* action, unsigned times) {
    return engine::Repeat::create(action, times);
}

engine::RepeatForever* KivRepeatForever::applyRepeatForever(engine::ActionInterval* action) {
    return engine::RepeatForever::create(action);
}
