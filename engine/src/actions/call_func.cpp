// Call-back actions.
#include "engine/call_func.h"

#include <utility>

#include "engine/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn, Ref* keepAlive) {
    return makeAutoreleased<CallFunc>(
        [fn = std::move(fn)](Node*) {
            if (fn) fn();
        },
        keepAlive, nullptr);
}

CallFunc* CallFunc::createWithNode(std::function<void(Node*)> fn, Ref* keepAlive) {
    return makeAutoreleased<CallFunc>(std::move(fn), keepAlive, nullptr);
}

CallFunc* CallFunc::createWithNodeAndData(std::function<void(Node*, void*)> fn, void* data, Ref* keepAlive) {
    return makeAutoreleased<CallFunc>(
        [fn = std::move(fn), data](Node* node) {
            if (fn) fn(node, data);
        },
        keepAlive, nullptr);
}

CallFunc* CallFunc::createWithObject(std::function<void(Ref*)> fn, Ref* object, Ref* keepAlive) {
    // The object is captured raw: object_ keeps it alive as long as this action.
    return makeAutoreleased<CallFunc>(
        [fn = std::move(fn), object](Node*) {
            if (fn) fn(object);
        },
        keepAlive, object);
}

CallFunc::CallFunc(std::function<void(Node*)> fn, Ref* keepAlive, Ref* object)
    : fn_(std::move(fn)), keepAlive_(keepAlive), object_(object) {}

void CallFunc::update(float) {
    if (!fn_) return;
    // The call-back may stop this action and so release it; hold it (and the
    // function it is running) until the call returns.
    RefPtr<CallFunc> self(this);
    fn_(target_);
}

}  // namespace engine
