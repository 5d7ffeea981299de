/*
 * Passes the duration in seconds unchanged to the engine's delay action.
 */
#include "kit/KivDelayTime.h"

engine::Delay* KivDelayTime::applyDelayTime(float duration) { return engine::Delay::create(duration); }
