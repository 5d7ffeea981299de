/*
 * Shared back ends of the four call-back factories: the typed create templates wrap target and
 * handler in a std::function, and make passes it to the matching engine creator. A null target
 * arrives with an empty function and is logged here.
 */
#include "kit/KivCallFuncs.h"

#include "engine/log.h"

engine::CallFunc* KivCallFunc::make(std::function<void()> call, engine::Ref* target) {
    if (!target) engine::logWarning("KivCallFunc: null target, the call-back does nothing");
    return engine::CallFunc::create(std::move(call), target);
}

engine::CallFunc* KivCallFuncN::make(std::function<void(engine::Node*)> call, engine::Ref* target) {
    if (!target) engine::logWarning("KivCallFuncN: null target, the call-back does nothing");
    return engine::CallFunc::createWithNode(std::move(call), target);
}

engine::CallFunc* KivCallFuncND::make(std::function<void(engine::Node*, void*)> call, void* data,
                                      engine::Ref* target) {
    if (!target) engine::logWarning("KivCallFuncND: null target, the call-back does nothing");
    return engine::CallFunc::createWithNodeAndData(std::move(call), data, target);
}

engine::CallFunc* KivCallFuncO::make(std::function<void(engine::Ref*)> call, engine::Ref* object,
                                     engine::Ref* target) {
    if (!target) engine::logWarning("KivCallFuncO: null target, the call-back does nothing");
    // The engine must receive the object to retain it, because the function built in create
    // captures only a raw pointer.
    return engine::CallFunc::createWithObject(std::move(call), object, target);
}
