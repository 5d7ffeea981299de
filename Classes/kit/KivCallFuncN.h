// Factory of the call-back action that hands over the node running it:
// calls target->handler(node). The action keeps the target alive while it exists.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/call_func.h"
#include "engine/node.h"

class KivCallFuncN {
public:
    KivCallFuncN() = delete;

    // handler: a member function of the target taking the node (engine::Node*).
    // A null target gives a call-back that does nothing (logged). Autoreleased.
    template <class T, class Handler>
    requires std::derived_from<T, engine::Ref> && std::is_member_function_pointer_v<Handler> &&
        std::invocable<Handler, T*, engine::Node*>
    static engine::CallFunc* create(T* target, Handler handler) {
        if (!target) return make({}, nullptr);
        return make([target, handler](engine::Node* node) { std::invoke(handler, target, node); }, target);
    }

private:
    static engine::CallFunc* make(std::function<void(engine::Node*)> call, engine::Ref* target);
};
