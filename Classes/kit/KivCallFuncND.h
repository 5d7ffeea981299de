// Factory of the call-back action that hands over the node running it and a
// data pointer: calls target->handler(node, data). The data is not owned (it
// must outlive the action); the target is kept alive while the action exists.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/call_func.h"
#include "engine/node.h"

class KivCallFuncND {
public:
    KivCallFuncND() = delete;

    // handler: a member function of the target taking (engine::Node*, void*).
    // A null target gives a call-back that does nothing (logged). Autoreleased.
    template <class T, class Handler>
    requires std::derived_from<T, engine::Ref> && std::is_member_function_pointer_v<Handler> &&
        std::invocable<Handler, T*, engine::Node*, void*>
    static engine::CallFunc* create(T* target, Handler handler, void* data) {
        if (!target) return make({}, data, nullptr);
        return make([target, handler](engine::Node* node, void* d) { std::invoke(handler, target, node, d); },
                    data, target);
    }

private:
    static engine::CallFunc* make(std::function<void(engine::Node*, void*)> call, void* data,
                                  engine::Ref* target);
};
