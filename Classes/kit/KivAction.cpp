/*
 * Builds a plain engine Action through the engine's own autoreleasing helper.
 */
#include "kit/KivAction.h"

engine::Action* KivAction::create() { return engine::makeAutoreleased<engine::Action>(); }
