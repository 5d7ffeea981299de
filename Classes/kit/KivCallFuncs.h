// Kit factories of call-back actions: when its turn in a sequence comes
// the action calls a member function of its target. The action keeps the
// target alive while it exists, so a scene cannot go away under a pending call.
//
// Index:
//   KivCallFunc    plain call-back action
//   KivCallFuncN   call-back action that hands over the node running it
//   KivCallFuncND  call-back action that hands over the node running it and a data pointer
//   KivCallFuncO   call-back action that hands over an object
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/call_func.h"
#include "engine/node.h"

// Factory of the plain call-back action: calls target->handler() when its turn
// in a sequence comes. The action keeps the target alive while it exists, so a
// scene cannot be destroyed under a pending call-back.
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

// Factory of the call-back action that hands over the node running it:
// calls target->handler(node). The action keeps the target alive while it exists.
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

// Factory of the call-back action that hands over the node running it and a
// data pointer: calls target->handler(node, data). The data is not owned (it
// must outlive the action); the target is kept alive while the action exists.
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

// Factory of the call-back action that hands over an object: calls
// target->handler(object). Both the object and the target are kept alive
// while the action exists.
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
