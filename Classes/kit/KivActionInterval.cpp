/*
 * Builds the timed action as a Delay, returned as its base type.
 */
#include "kit/KivActionInterval.h"

engine::ActionInterval* KivActionInterval::applyActionInterval(float duration) {
    return engine::Delay::create(duration);
}
