// The two ways of receiving touches from the TouchDispatcher.
//
// A targeted delegate sees one touch at a time: it claims a touch by returning
// true from touchBegan and then receives that touch's moves and end. A standard
// (multi-touch) delegate receives, per event, every touch that no targeted
// delegate swallowed, from the touch's beginning on. A delegate that is also a Ref is kept alive by the
// dispatcher while it is registered and during each callback.
#pragma once

#include "engine/touch.h"

namespace engine {

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    // True claims the touch: its moves, end or cancel come to this delegate.
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) { (void)touch; }
    virtual void touchEnded(Touch* touch) { (void)touch; }
    virtual void touchCancelled(Touch* touch) { (void)touch; }
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void touchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void touchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void touchesCancelled(const TouchSet& touches) { (void)touches; }
};

}  // namespace engine
