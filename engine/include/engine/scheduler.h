// Timers and per-frame updates, per target.
//
// Timing: a handler scheduled during frame N is first considered in frame N+1
// with that frame's delta; an interval timer fires when its accumulated time
// reaches the interval and keeps the remainder (no drift). Handlers may
// schedule or unschedule anything (themselves included) while the scheduler
// runs. Targets are not retained: a node unschedules itself on clean-up and on
// destruction. Game thread only.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/handler_key.h"

namespace engine {

class Ref;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    static Scheduler& shared();
    Scheduler();
    ~Scheduler();

    // repeat: number of calls after the first (kRepeatForever: without end).
    // Rescheduling an existing (target, key) updates its interval and keeps it.
    void schedule(Ref* target, HandlerKey key, std::function<void(float)> handler, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Ref* target, HandlerKey key);
    bool isScheduled(const Ref* target, HandlerKey key) const;

    // Per-frame update (called before interval timers, lower priority first).
    void scheduleUpdate(Ref* target, std::function<void(float)> update, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Advances every timer by dt seconds (scaled by timeScale).
    void update(float dt);
    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1.0f;
};

}  // namespace engine
