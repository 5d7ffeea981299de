// Back-key delivery in order of registration.
#include "engine/keypad_dispatcher.h"

#include <algorithm>

#include "engine/ref.h"

namespace engine {

// Keeps a list of delegates and passes the back key to them in the order they were added.
// Delegates that are also Ref objects are retained while registered; others must be removed before
// they are destroyed.
KeypadDispatcher& KeypadDispatcher::shared() {
    static KeypadDispatcher dispatcher;
    return dispatcher;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    if (Ref* ref = dynamic_cast<Ref*>(delegate)) ref->retain();
    delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    auto it = std::find(delegates_.begin(), delegates_.end(), delegate);
    if (it == delegates_.end()) return;
    // Taken off the list before the release, which may destroy the delegate.
    delegates_.erase(it);
    if (Ref* ref = dynamic_cast<Ref*>(delegate)) ref->release();
}

void KeypadDispatcher::removeAllDelegates() {
    std::vector<KeypadDelegate*> list;
    // The list is already empty when the releases run, so code they trigger finds nobody
    // registered.
    list.swap(delegates_);
    for (KeypadDelegate* d : list) {
        if (Ref* ref = dynamic_cast<Ref*>(d)) ref->release();
    }
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void KeypadDispatcher::dispatchBackKey() {
    if (!dispatchEvents_) return;
    // Snapshot with every delegate kept alive; skip those removed meanwhile.
    std::vector<KeypadDelegate*> snapshot = delegates_;
    std::vector<RefPtr<Ref>> keep;
    // A delegate that is not a Ref gives a null entry here and is not kept alive; the check below
    // compares only its pointer.
    for (KeypadDelegate* d : snapshot) keep.emplace_back(dynamic_cast<Ref*>(d));
    for (KeypadDelegate* d : snapshot) {
        if (isRegistered(d)) d->keyBackClicked();
    }
}

}  // namespace engine
