// Routes each touch event to targeted and standard touch delegates.
//
// Order of service: targeted delegates first, lowest priority number first,
// equal priorities newest registration first (what is added later usually lies
// on top: of two strips stacked at one place, the one built last takes the
// press); a targeted delegate claims a touch
// at touch-began and, when it swallows, the touch goes no further (neither to
// later targeted delegates nor to the standard ones). Standard delegates then
// receive the touches nobody swallowed, in the same priority order; each
// follows only the touches it was given when they began.
//
// Delegates may be added or removed from inside a callback: removals take
// effect at once (a removed delegate gets no further calls), additions after
// the current event. Game thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/touch.h"
#include "engine/touch_delegate.h"

namespace engine {

class TouchDispatcher {
public:
    static TouchDispatcher& shared();
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a delegate that is already registered changes nothing.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;
    std::size_t targetedCount() const;
    std::size_t standardCount() const;

    // When false, events are dropped (the touches still end properly); a touch
    // that begins meanwhile reaches no delegate for the rest of its life.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const TouchSet& touches);
    void touchesMoved(const TouchSet& touches);
    void touchesEnded(const TouchSet& touches);
    void touchesCancelled(const TouchSet& touches);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(const TouchSet& touches, Phase phase);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool dispatchEvents_ = true;
};

}  // namespace engine
