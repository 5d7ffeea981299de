// Factory of the call-back action that hands over an object: calls
// target->handler(object). Both the object and the target are kept alive
// while the action exists.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/call_func.h"

class KivCallFuncO {
public:
    KivCallFuncO() = delete;

    // handler: a member function of the target taking a pointer to the object's
    // type (engine::Ref* or any class derived from it). A null target gives a
    // call-back that does nothing (logged). Autoreleased.
    template <class T, class C, class R, class Object>
    requires std::derived_from<T, engine::Ref> && std::derived_from<T, C> &&
        std::derived_from<Object, engine::Ref>
    static engine::CallFunc* create(T* target, R (C::*handler)(Object*),
                                    std::type_identity_t<Object>* object) {
        if (!target) return make({}, object, nullptr);
        // The engine hands back the object it retained, which is this very pointer.
        return make([target, handler, object](engine::Ref*) { (target->*handler)(object); }, object, target);
    }

private:
    static engine::CallFunc* make(std::function<void(engine::Ref*)> call, engine::Ref* object,
                                  engine::Ref* target);
};
