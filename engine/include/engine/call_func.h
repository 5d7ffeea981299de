// Instant action that calls a function: the usual last part of a sequence
// ("move there, then call back"). Inside a sequence it runs in the frame the
// part before it ends.
//
// Four shapes of call-back: plain, with the node running the action, with that
// node and a data pointer (not owned), and with an object (retained while the
// action exists). Any shape may also keep one more object alive (`keepAlive`,
// retained while the action exists), typically the scene whose member the
// call-back calls, so it cannot be destroyed before the call. The call-back may
// stop actions or remove nodes, this action included. Game thread only.
#pragma once

#include <functional>

#include "engine/action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn, Ref* keepAlive = nullptr);  // autoreleased
    static CallFunc* createWithNode(std::function<void(Node*)> fn, Ref* keepAlive = nullptr);
    static CallFunc* createWithNodeAndData(std::function<void(Node*, void*)> fn, void* data,
                                           Ref* keepAlive = nullptr);
    static CallFunc* createWithObject(std::function<void(Ref*)> fn, Ref* object, Ref* keepAlive = nullptr);

    CallFunc(std::function<void(Node*)> fn, Ref* keepAlive, Ref* object);

    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
    RefPtr<Ref> keepAlive_;
    RefPtr<Ref> object_;
};

}  // namespace engine
