/*
 * Logs a null target but still creates the engine action, so callers get an action to put in a
 * sequence.
 */
#include "kit/KivCallFunc.h"

#include "engine/log.h"

engine::CallFunc* KivCallFunc::make(std::function<void()> call, engine::Ref* target) {
    if (!target) engine::logWarning("KivCallFunc: null target, the call-back does nothing");
    return engine::CallFunc::create(std::move(call), target);
}
