/*
 * Creates the object-passing engine action. The object goes to the engine even when the target is
 * null, which is only logged.
 */
#include "kit/KivCallFuncs.h"

#include "engine/log.h"

engine::CallFunc* KivCallFuncO::make(std::function<void(engine::Ref*)> call, engine::Ref* object,
                                     engine::Ref* target) {
    if (!target) engine::logWarning("KivCallFuncO: null target, the call-back does nothing");
    return engine::CallFunc::createWithObject(std::move(call), object, target);
}
