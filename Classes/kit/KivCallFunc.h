// Factory of the plain call-back action: calls target->handler() when its turn
// in a sequence comes. The action keeps the target alive while it exists, so a
// scene cannot be destroyed under a pending call-back.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/call_func.h"

class KivCallFunc {
public:
    KivCallFunc() = delete;

    // handler: a member function of the target (or a base) taking nothing.
    // A null target gives a call-back that does nothing (logged). Autoreleased.
    template <class T, class Handler>
    requires std::derived_from<T, engine::Ref> && std::is_member_function_pointer_v<Handler> &&
        std::invocable<Handler, T*>
    static engine::CallFunc* create(T* target, Handler handler) {
        if (!target) return make({}, nullptr);
        return make([target, handler] { std::invoke(handler, target); }, target);
    }

private:
    static engine::CallFunc* make(std::function<void()> call, engine::Ref* target);
};
