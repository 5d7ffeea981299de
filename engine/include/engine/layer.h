// A layer: a full-window node that can receive touches and the back key.
//
// Layers are the window's size, with anchor (0.5, 0.5) ignored for positioning
// (their origin sits at their position; they scale and rotate about their
// centre). Touch and back-key flags may be set at any time; the layer registers
// with the dispatchers while it is on the stage (from onEnter to onExit).
// By default a touch-enabled layer is a standard (multi-touch) delegate with
// priority 0; a subclass overrides registerWithTouchDispatcher() to register as
// a targeted delegate instead. Game thread only.
#pragma once

#include "engine/keypad_dispatcher.h"
#include "engine/node.h"
#include "engine/touch_delegate.h"

namespace engine {

class Layer : public Node, public StandardTouchDelegate, public TargetedTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();  // autoreleased
    Layer();
    ~Layer() override;

    const char* className() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    // Called on entering the stage when touches are enabled (and when touches
    // are enabled while on the stage).
    virtual void registerWithTouchDispatcher();
    // Undoes whichever registration registerWithTouchDispatcher made.
    virtual void unregisterWithTouchDispatcher();

    // Targeted callbacks: used only by layers that register as targeted.
    bool touchBegan(Touch* touch) override;

    void keyBackClicked() override {}

protected:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
