/*
 * Hands the action unchanged to the engine's factory for endless repeats.
 */
#include "kit/KivRepeatForever.h"

engine::RepeatForever* KivRepeatForever::applyRepeatForever(engine::ActionInterval* action) {
    return engine::RepeatForever::create(action);
}
