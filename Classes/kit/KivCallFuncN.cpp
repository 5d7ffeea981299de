/*
 * Logs a null target, then creates the node-passing engine action all the same, with the empty
 * call it was given.
 */
#include "kit/KivCallFuncN.h"

#include "engine/log.h"

engine::CallFunc* KivCallFuncN::make(std::function<void(engine::Node*)> call, engine::Ref* target) {
    if (!target) engine::logWarning("KivCallFuncN: null target, the call-back does nothing");
    return engine::CallFunc::createWithNode(std::move(call), target);
}
