// Timers of a node: its member functions called every frame, every interval,
// or once after a delay, through the node's scheduler.
//
// A handler is a member function of the node taking the elapsed seconds
// (float). Handlers are known by their member-function pointer, so
// KivUnschedule(this, &Scene::blink) finds what KivSchedule(this,
// &Scene::blink, ...) started. The scheduler does not retain the node; the
// node's handlers run only while it is on the stage and are dropped with its
// clean-up. Game thread only.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "engine/handler_key.h"
#include "engine/node.h"

class KivTimer {
public:
    KivTimer() = delete;

    // Repeat count that never ends (all bits set).
    static constexpr unsigned kRepeatForever = engine::Node::kRepeatForever;

    template <class T, class Handler>
    static constexpr bool isHandler = std::derived_from<T, engine::Node>&&
        std::is_member_function_pointer_v<Handler>&& std::invocable<Handler, T*, float>;

    // Every frame.
    template <class T, class Handler>
    requires isHandler<T, Handler>
    static void KivSchedule(T* node, Handler handler) {
        KivSchedule(node, handler, 0.0f, kRepeatForever, 0.0f);
    }
    // Every interval seconds, without end.
    template <class T, class Handler>
    requires isHandler<T, Handler>
    static void KivSchedule(T* node, Handler handler, float interval) {
        KivSchedule(node, handler, interval, kRepeatForever, 0.0f);
    }
    // First call after delay seconds, then every interval seconds; repeat is the
    // number of calls after the first (kRepeatForever: without end).
    // Scheduling a handler that is still scheduled adds no second one and only
    // takes the new interval: its delay, repeat count and the time already run
    // are kept, so asking again for a pending once-call does not postpone it.
    template <class T, class Handler>
    requires isHandler<T, Handler>
    static void KivSchedule(T* node, Handler handler, float interval, unsigned repeat, float delay) {
        if (!node) return;
        node->schedule(engine::HandlerKey::of(handler), bind(node, handler), interval, repeat, delay);
    }
    // Once, delay seconds from now (delay 0: on the next frame); a call still
    // pending from an earlier request keeps its time.
    template <class T, class Handler>
    requires isHandler<T, Handler>
    static void KivScheduleOnce(T* node, Handler handler, float delay) {
        if (!node) return;
        node->scheduleOnce(engine::HandlerKey::of(handler), bind(node, handler), delay);
    }
    template <class T, class Handler>
    requires isHandler<T, Handler>
    static void KivUnschedule(T* node, Handler handler) {
        if (node) node->unschedule(engine::HandlerKey::of(handler));
    }

    // Cancels every handler of the node (its per-frame update too).
    static void KivUnscheduleAllSelectors(engine::Node* node);
    static void KivPauseSchedulerAndActions(engine::Node* node);
    static void KivResumeSchedulerAndActions(engine::Node* node);
    // The node's update(dt) every frame.
    static void KivScheduleUpdate(engine::Node* node);
    static void KivUnscheduleUpdate(engine::Node* node);
    // Calls node->update(seconds) once, now.
    static void KivUpdate(engine::Node* node, float seconds);

private:
    template <class T, class Handler>
    static std::function<void(float)> bind(T* node, Handler handler) {
        // Raw node: the scheduler drops the handler before the node goes away.
        return [node, handler](float dt) { std::invoke(handler, node, dt); };
    }
};
