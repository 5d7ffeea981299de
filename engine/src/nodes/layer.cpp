// Layers: window-sized nodes that register for touches and the back key.
#include "engine/layer.h"

#include "engine/director.h"
#include "engine/touch_dispatcher.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

// With ignoreAnchor_ set, nodeToParentTransform puts the origin at position_, yet rotation and
// scale still pivot on the centre of the window-sized area.
Layer::Layer() {
    anchor_ = Vec2(0.5f, 0.5f);
    ignoreAnchor_ = true;
    contentSize_ = Director::shared().winSize();
}

Layer::~Layer() {
    // Registration retains the layer, so it can only still be registered here
    // when the dispatchers were torn down around it.
    TouchDispatcher::shared().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    TouchDispatcher::shared().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
}

// The flag is stored even when the layer is not running; onEnter reads it later and registers
// then. The early return on an unchanged value keeps a running layer from registering twice.
void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) registerWithTouchDispatcher();
    else unregisterWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    if (enabled) KeypadDispatcher::shared().addDelegate(this);
    else KeypadDispatcher::shared().removeDelegate(this);
}

void Layer::onEnter() {
    // Registration comes before Node::onEnter, so this layer is registered before its children
    // enter.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::shared().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flag stays set, so entering again registers the layer again.
    if (touchEnabled_) unregisterWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::shared().removeDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() { TouchDispatcher::shared().addStandardDelegate(this, 0); }

// Both delegate kinds are removed because a subclass may register as the targeted one, as Menu
// does, and still rely on this method.
void Layer::unregisterWithTouchDispatcher() {
    TouchDispatcher::shared().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    TouchDispatcher::shared().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
}

bool Layer::touchBegan(Touch* touch) {
    (void)touch;
    return false;
}

}  // namespace engine
