#include "kit/KivCallFuncND.h"

#include "engine/log.h"

engine::CallFunc* KivCallFuncND::make(std::function<void(engine::Node*, void*)> call, void* data,
                                      engine::Ref* target) {
    if (!target) engine::logWarning("KivCallFuncND: null target, the call-back does nothing");
    return engine::CallFunc::createWithNodeAndData(std::move(call), data, target);
}
