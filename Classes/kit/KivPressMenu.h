// KivPressMenu: a KivButton whose items fire the moment they are pressed.
//
// A press over an item highlights it and activates it at once; sliding moves
// the highlight; the release and a cancel only clear it, so an item fires
// exactly once per press. Registers at priority 0 without swallowing: the
// touch also reaches whatever lies under the menu. Base of KivBeganMenu and
// KivMoveMenu, which differ only in the source file their state checks name.
// Game thread only.
#pragma once

#include "kit/KivButton.h"

class KivPressMenu : public KivButton {
public:
    static constexpr int kTouchPriority = 0;

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

protected:
    // Project-relative source file named by the failed state checks.
    virtual const char* assertSourceFile() const = 0;
};
