// Delivers the platform's back key to the layers that asked for it.
//
// Every registered delegate receives the key, in order of registration.
// Delegates may register or unregister while the key is being delivered (a
// delegate removed meanwhile gets no call; one added waits for the next key).
// While dispatching is off (a scene transition runs) the key is dropped.
// Game thread only.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
};

class KeypadDispatcher {
public:
    static KeypadDispatcher& shared();

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;
    std::size_t count() const { return delegates_.size(); }

    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void dispatchBackKey();

private:
    std::vector<KeypadDelegate*> delegates_;  // a delegate that is a Ref is retained
    bool dispatchEvents_ = true;
};

}  // namespace engine
