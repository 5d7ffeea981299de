// Targeted and standard touch delivery with priorities, claims and swallowing.
#include "engine/touch_dispatcher.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/ref.h"

namespace engine {
namespace {

// Keeps a delegate alive for the length of one callback.
class RefGuard {
public:
    // Null is accepted: a delegate that is not a Ref gets no protection from this guard.
    explicit RefGuard(Ref* ref) : ref_(ref) { if (ref_) ref_->retain(); }
    ~RefGuard() { if (ref_) ref_->release(); }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* ref_;
};

struct Entry {
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    Ref* ref = nullptr;  // retained while the entry exists
    int priority = 0;
    bool swallows = false;
    // Set before an entry is erased, so that a running dispatch skips it at once; purge() does the
    // erasing.
    bool removed = false;
    // Touches this entry took at their beginning; later phases are delivered only for these. The
    // pointers are compared, not retained.
    std::vector<const Touch*> claimed;

    Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    // Gives back the one retain taken when the delegate was added. Copying is deleted so that it
    // cannot be given back twice; a dispatch's snapshot may delay this until it ends.
    ~Entry() { if (ref) ref->release(); }

    bool claims(const Touch* t) const { return std::find(claimed.begin(), claimed.end(), t) != claimed.end(); }
    void unclaim(const Touch* t) { claimed.erase(std::remove(claimed.begin(), claimed.end(), t), claimed.end()); }
};

using EntryList = std::vector<std::shared_ptr<Entry>>;

// Keeps the list ordered by priority, equal priorities newest first.
void insertSorted(EntryList& list, std::shared_ptr<Entry> entry) {
    // Finds the first entry whose priority is not lower, so a newcomer goes ahead of its equals:
    // adding priority 0 to -1, 0, 5 inserts at index 1, before the older 0.
    auto at = std::lower_bound(list.begin(), list.end(), entry->priority,
                               [](const std::shared_ptr<Entry>& e, int p) { return e->priority < p; });
    list.insert(at, std::move(entry));
}

}  // namespace

struct TouchDispatcher::Impl {
    EntryList targeted;
    EntryList standard;
    EntryList pending;  // added during a dispatch
    // Depth, not a flag: a callback may start another dispatch. The two main lists change only
    // while this is 0.
    int dispatching = 0;

    // Flagged entries do not count, so a delegate removed during a dispatch can register again at
    // once; its old entry and the new pending one then coexist until purge().
    bool findLive(const void* delegate, bool isTargeted) const {
        auto match = [&](const std::shared_ptr<Entry>& e) {
            return !e->removed && (isTargeted ? static_cast<const void*>(e->targeted) == delegate
                                              : static_cast<const void*>(e->standard) == delegate);
        };
        const EntryList& list = isTargeted ? targeted : standard;
        return std::any_of(list.begin(), list.end(), match) || std::any_of(pending.begin(), pending.end(), match);
    }

    void add(std::shared_ptr<Entry> entry) {
        if (dispatching > 0) {
            pending.push_back(std::move(entry));
            return;
        }
        // The list has to be picked before the next line moves entry away.
        EntryList& list = entry->targeted ? targeted : standard;
        insertSorted(list, std::move(entry));
    }

    void remove(const void* delegate, bool isTargeted) {
        auto mark = [&](EntryList& list) {
            for (auto& e : list) {
                const void* d = isTargeted ? static_cast<const void*>(e->targeted) : static_cast<const void*>(e->standard);
                if (d == delegate) e->removed = true;
            }
        };
        mark(isTargeted ? targeted : standard);
        mark(pending);
        // During a dispatch the flag alone stops further callbacks; the entry and its retain stay
        // until the outermost dispatch ends.
        if (dispatching == 0) purge();
    }

    void purge() {
        auto dead = [](const std::shared_ptr<Entry>& e) { return e->removed; };
        targeted.erase(std::remove_if(targeted.begin(), targeted.end(), dead), targeted.end());
        standard.erase(std::remove_if(standard.begin(), standard.end(), dead), standard.end());
        EntryList added;
        added.swap(pending);
        // Merging in the order of adding keeps equal priorities newest first: A then B, both at 0,
        // end up as B, A.
        for (auto& e : added) {
            // Added and removed within the same dispatch: it never joins a list and is let go with
            // the local vector.
            if (e->removed) continue;
            EntryList& list = e->targeted ? targeted : standard;
            insertSorted(list, std::move(e));
        }
    }
};

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    // A second registration is ignored, so the first priority and swallowing choice stay in force;
    // changing them takes a removal first. Standard registrations are looked up separately, so one
    // object may hold both kinds.
    if (!delegate || impl_->findLive(delegate, true)) return;
    auto e = std::make_shared<Entry>();
    e->targeted = delegate;
    // Null when the delegate is not also a Ref. Nothing here keeps such a delegate alive, so it
    // must be removed before it is destroyed.
    e->ref = dynamic_cast<Ref*>(delegate);
    if (e->ref) e->ref->retain();
    e->priority = priority;
    e->swallows = swallowsTouches;
    impl_->add(std::move(e));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || impl_->findLive(delegate, false)) return;
    auto e = std::make_shared<Entry>();
    e->standard = delegate;
    e->ref = dynamic_cast<Ref*>(delegate);
    if (e->ref) e->ref->retain();
    e->priority = priority;
    impl_->add(std::move(e));
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) { impl_->remove(delegate, true); }
void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) { impl_->remove(delegate, false); }

void TouchDispatcher::removeAllDelegates() {
    // Pending entries are flagged too, or a delegate added earlier in the same dispatch would
    // still be merged at its end.
    for (auto* list : {&impl_->targeted, &impl_->standard, &impl_->pending}) {
        for (auto& e : *list) e->removed = true;
    }
    if (impl_->dispatching == 0) impl_->purge();
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const { return impl_->findLive(delegate, true); }
bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const { return impl_->findLive(delegate, false); }

std::size_t TouchDispatcher::targetedCount() const {
    std::size_t n = 0;
    for (auto& e : impl_->targeted) n += !e->removed;
    // Waiting entries count as registered, in agreement with isRegistered(), although they receive
    // nothing until the dispatch is over.
    for (auto& e : impl_->pending) n += !e->removed && e->targeted;
    return n;
}

std::size_t TouchDispatcher::standardCount() const {
    std::size_t n = 0;
    for (auto& e : impl_->standard) n += !e->removed;
    for (auto& e : impl_->pending) n += !e->removed && e->standard;
    return n;
}

void TouchDispatcher::touchesBegan(const TouchSet& touches) { dispatch(touches, Phase::Began); }
void TouchDispatcher::touchesMoved(const TouchSet& touches) { dispatch(touches, Phase::Moved); }
void TouchDispatcher::touchesEnded(const TouchSet& touches) { dispatch(touches, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const TouchSet& touches) { dispatch(touches, Phase::Cancelled); }

void TouchDispatcher::dispatch(const TouchSet& touches, Phase phase) {
    Impl& d = *impl_;
    const bool finishing = phase == Phase::Ended || phase == Phase::Cancelled;
    if (!dispatchEvents_) {
        // With events off nobody is called, but finished touches still lose their claims; a stale
        // pointer could otherwise match a later touch at the same address.
        if (finishing) {
            for (auto* list : {&d.targeted, &d.standard}) {
                for (auto& e : *list) for (Touch* t : touches) e->unclaim(t);
            }
        }
        return;
    }
    ++d.dispatching;
    TouchSet remaining = touches;

    const EntryList targeted = d.targeted;  // snapshot: additions wait, removals are flagged
    // Each touch walks the whole priority order before the next touch starts, so one touch can be
    // swallowed while another goes on.
    for (Touch* touch : touches) {
        for (const auto& e : targeted) {
            if (e->removed) continue;
            bool claimed = false;
            RefGuard guard(e->ref);
            if (phase == Phase::Began) {
                if (e->targeted->touchBegan(touch)) {
                    claimed = true;
                    // The callback may have removed its own delegate. The touch then still counts
                    // as claimed for swallowing below, but no claim is stored.
                    if (!e->removed) e->claimed.push_back(touch);
                }
            } else if (e->claims(touch)) {
                claimed = true;
                // Dropped before the callback, so a nested dispatch of the same touch cannot
                // deliver a second end.
                if (finishing) e->unclaim(touch);
                if (phase == Phase::Moved) e->targeted->touchMoved(touch);
                else if (phase == Phase::Ended) e->targeted->touchEnded(touch);
                else e->targeted->touchCancelled(touch);
            }
            // With a swallowing entry at -1 and another at 0, a touch claimed at -1 reaches
            // neither the entry at 0 nor a standard delegate. The stored claim repeats this for
            // moves and the end. A claim without swallowing lets the touch continue.
            if (claimed && e->swallows) {
                remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                break;
            }
        }
    }

    if (!remaining.empty()) {
        const EntryList standard = d.standard;
        for (const auto& e : standard) {
            if (e->removed) continue;
            // A standard delegate follows the touches it was given at their
            // beginning (not one that began before it registered, or while
            // events were off), so it never sees an end without a begin.
            TouchSet own;
            for (Touch* touch : remaining) {
                if (phase == Phase::Began) {
                    e->claimed.push_back(touch);
                } else if (e->claims(touch)) {
                    // The touch is still added to own below, so the delegate hears of the end
                    // whose claim is dropped here.
                    if (finishing) e->unclaim(touch);
                } else {
                    continue;
                }
                own.push_back(touch);
            }
            // Happens when none of the remaining touches began with this delegate; it is not
            // called with an empty set.
            if (own.empty()) continue;
            RefGuard guard(e->ref);
            switch (phase) {
                case Phase::Began: e->standard->touchesBegan(own); break;
                case Phase::Moved: e->standard->touchesMoved(own); break;
                case Phase::Ended: e->standard->touchesEnded(own); break;
                case Phase::Cancelled: e->standard->touchesCancelled(own); break;
            }
        }
    }

    // A nested dispatch only lowers the depth. Merging there would let new delegates join the
    // outer dispatch midway, since its standard list is copied only after the targeted round.
    if (--d.dispatching == 0) d.purge();
}

}  // namespace engine
