// Interval timers and per-frame updates.
//
// Entries live in two lists in scheduling order (updates sorted by priority);
// unscheduling only flags an entry, and flagged entries are swept after the
// pass, so handlers may change the schedule freely while it runs. An entry
// added during a pass waits for the next pass; one added before a pass (by
// input or a scene entering at the start of the same frame step) takes part in
// it with the whole frame's delta.
#include "engine/scheduler.h"

#include <algorithm>
#include <cstdint>

#include "engine/ref.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-6;  // absorbs float summation error, seconds

class RefGuard {
public:
    explicit RefGuard(Ref* ref) : ref_(ref) { ref_->retain(); }
    ~RefGuard() { ref_->release(); }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* ref_;
};

}  // namespace

struct Scheduler::Impl {
    struct Timer {
        Ref* target;
        HandlerKey key;
        std::function<void(float)> handler;
        float interval;
        unsigned repeat;  // calls after the first
        float delay;
        bool delayPending;
        double elapsed = 0;
        unsigned calls = 0;
        std::uint64_t addedInPass;
        bool dead = false;
    };
    struct Update {
        Ref* target;
        std::function<void(float)> handler;
        int priority;
        std::uint64_t addedInPass;
        bool dead = false;
    };
    struct TargetState {
        bool paused = false;
        unsigned timers = 0;  // live timers
        Update* update = nullptr;
    };

    std::vector<std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<Update>> updates;         // sorted by priority, then arrival
    std::vector<std::unique_ptr<Update>> pendingUpdates;  // added during a pass
    bool inPass = false;
    std::unordered_map<const Ref*, TargetState> targets;
    std::uint64_t pass = 0;  // number of the running or last pass
    bool sweepNeeded = false;

    Timer* findTimer(const Ref* target, const HandlerKey& key) const {
        auto it = targets.find(target);
        if (it == targets.end() || it->second.timers == 0) return nullptr;
        for (auto& t : timers) {
            if (!t->dead && t->target == target && t->key == key) return t.get();
        }
        return nullptr;
    }

    void killTimer(Timer* t) {
        t->dead = true;
        sweepNeeded = true;
        auto it = targets.find(t->target);
        if (it != targets.end() && it->second.timers > 0) --it->second.timers;
        dropIfIdle(t->target);
    }

    void killUpdate(const Ref* target) {
        auto it = targets.find(target);
        if (it == targets.end() || !it->second.update) return;
        it->second.update->dead = true;
        it->second.update = nullptr;
        sweepNeeded = true;
        dropIfIdle(target);
    }

    // Forgets a target that has nothing scheduled and is not paused.
    void dropIfIdle(const Ref* target) {
        auto it = targets.find(target);
        if (it != targets.end() && it->second.timers == 0 && !it->second.update && !it->second.paused) {
            targets.erase(it);
        }
    }

    bool isPaused(const Ref* target) const {
        auto it = targets.find(target);
        return it != targets.end() && it->second.paused;
    }

    void sweep() {
        if (!sweepNeeded) return;
        sweepNeeded = false;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](auto& t) { return t->dead; }), timers.end());
        updates.erase(std::remove_if(updates.begin(), updates.end(), [](auto& u) { return u->dead; }), updates.end());
    }

    void insertUpdate(std::unique_ptr<Update> u) {
        const int priority = u->priority;
        auto at = std::upper_bound(updates.begin(), updates.end(), priority,
                                   [](int p, const std::unique_ptr<Update>& e) { return p < e->priority; });
        updates.insert(at, std::move(u));
    }

    void mergePendingUpdates() {
        std::vector<std::unique_ptr<Update>> added;
        added.swap(pendingUpdates);
        for (auto& u : added) {
            if (!u->dead) insertUpdate(std::move(u));
        }
    }

    // Calls the handler for every period the timer has completed.
    void advance(Timer& t, float dt) {
        t.elapsed += dt;
        if (t.delayPending) {
            if (t.elapsed + kTimeEpsilon < t.delay) return;
            t.elapsed -= t.delay;
            t.delayPending = false;
            if (!fire(t, t.delay)) return;
            if (t.interval <= 0) {
                t.elapsed = 0;  // the next per-frame call is in the next pass
                return;
            }
        }
        if (t.interval <= 0) {
            // Every frame: once per pass, whatever the frame length.
            t.elapsed = 0;
            fire(t, dt);
            return;
        }
        while (!t.dead && t.elapsed + kTimeEpsilon >= t.interval) {
            t.elapsed -= t.interval;
            if (!fire(t, t.interval)) return;
        }
    }

    // Returns false once the timer has made its last call (or was removed).
    bool fire(Timer& t, float sinceLast) {
        RefGuard keep(t.target);
        ++t.calls;
        const bool last = t.repeat != kRepeatForever && t.calls > t.repeat;
        if (last) killTimer(&t);
        t.handler(sinceLast);
        return !last && !t.dead;
    }
};

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Ref* target, HandlerKey key, std::function<void(float)> handler, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !handler) return;
    if (Impl::Timer* existing = impl_->findTimer(target, key)) {
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto t = std::make_unique<Impl::Timer>();
    t->target = target;
    t->key = key;
    t->handler = std::move(handler);
    t->interval = std::max(0.0f, interval);
    t->repeat = repeat;
    t->delay = std::max(0.0f, delay);
    t->delayPending = delay > 0;
    t->addedInPass = impl_->pass;
    Impl::TargetState& state = impl_->targets[target];
    if (state.timers == 0 && !state.update) state.paused = state.paused || paused;
    ++state.timers;
    impl_->timers.push_back(std::move(t));
}

void Scheduler::unschedule(Ref* target, HandlerKey key) {
    if (Impl::Timer* t = impl_->findTimer(target, key)) impl_->killTimer(t);
}

bool Scheduler::isScheduled(const Ref* target, HandlerKey key) const { return impl_->findTimer(target, key) != nullptr; }

void Scheduler::scheduleUpdate(Ref* target, std::function<void(float)> update, int priority, bool paused) {
    if (!target || !update) return;
    Impl::TargetState& state = impl_->targets[target];
    if (state.update) {
        state.update->handler = std::move(update);
        return;
    }
    if (state.timers == 0) state.paused = state.paused || paused;
    auto u = std::make_unique<Impl::Update>();
    u->target = target;
    u->handler = std::move(update);
    u->priority = priority;
    u->addedInPass = impl_->pass;
    state.update = u.get();
    if (impl_->inPass) impl_->pendingUpdates.push_back(std::move(u));
    else impl_->insertUpdate(std::move(u));
}

void Scheduler::unscheduleUpdate(Ref* target) { impl_->killUpdate(target); }

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return;
    if (it->second.timers > 0) {
        for (auto& t : impl_->timers) {
            if (t->target == target && !t->dead) {
                t->dead = true;
                impl_->sweepNeeded = true;
            }
        }
    }
    if (it->second.update) {
        it->second.update->dead = true;
        impl_->sweepNeeded = true;
    }
    // A paused target stays paused for the handlers it schedules next.
    it->second.timers = 0;
    it->second.update = nullptr;
    impl_->dropIfIdle(target);
}

void Scheduler::unscheduleAll() {
    for (auto& t : impl_->timers) t->dead = true;
    for (auto& u : impl_->updates) u->dead = true;
    for (auto& u : impl_->pendingUpdates) u->dead = true;
    impl_->targets.clear();
    impl_->sweepNeeded = true;
}

void Scheduler::pauseTarget(Ref* target) {
    if (target) impl_->targets[target].paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = impl_->targets.find(target);
    if (it == impl_->targets.end()) return;
    it->second.paused = false;
    impl_->dropIfIdle(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const { return impl_->isPaused(target); }

void Scheduler::update(float dt) {
    Impl& d = *impl_;
    const std::uint64_t pass = ++d.pass;
    dt *= timeScale_;
    d.inPass = true;

    // Per-frame updates first. New timers land at the end of their list and new
    // updates in a side list; both wait for the next pass. Indices stay valid
    // because nothing is erased before the sweep.
    for (std::size_t i = 0; i < d.updates.size(); ++i) {
        Impl::Update* u = d.updates[i].get();
        if (u->dead || u->addedInPass == pass || d.isPaused(u->target)) continue;
        RefGuard keep(u->target);
        u->handler(dt);
    }
    for (std::size_t i = 0; i < d.timers.size(); ++i) {
        Impl::Timer* t = d.timers[i].get();
        if (t->dead || t->addedInPass == pass || d.isPaused(t->target)) continue;
        d.advance(*t, dt);
    }
    d.inPass = false;
    d.sweep();
    d.mergePendingUpdates();
}

}  // namespace engine
