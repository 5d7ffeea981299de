// Press-to-fire menus: claim over an item, fire on the press, never on release.
#include "kit/KivPressMenu.h"

#include "engine/touch_dispatcher.h"
#include "kit/KivMenuAssert.h"

namespace {
// Lines the state checks have always reported.
constexpr int kMovedLine = 153;
constexpr int kEndedLine = 130;
constexpr int kCancelledLine = 142;
}  // namespace

// Registers without swallowing, so a press that fires an item here can also act on what lies
// below.
void KivPressMenu::registerWithTouchDispatcher() {
    engine::TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, false);
}

bool KivPressMenu::touchBegan(engine::Touch* touch) {
    // Refusing while a press is tracked keeps a second finger from firing another item before the
    // first is lifted.
    if (state_ != State::Waiting || !canTakeTouches()) return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    engine::RefPtr<KivPressMenu> keep(this);  // the item's handler may take the menu away
    select(item);
    // Highlight and state are settled before the handler runs, so a touch arriving from inside it
    // is refused, and no member needs changing after it returns.
    state_ = State::Tracking;
    item->activate();
    return true;
}

void KivPressMenu::touchMoved(engine::Touch* touch) {
    if (state_ != State::Tracking) {
        kivMenuAssertFailed(kMenuMovedInvalidState, assertSourceFile(), "ccTouchMoved", kMovedLine);
    }
    // Runs even after a failed check. Off every item the highlight clears, but tracking goes on;
    // sliding onto another item highlights it without activating it.
    select(itemForTouch(touch));
}

void KivPressMenu::touchEnded(engine::Touch* touch) {
    (void)touch;
    if (state_ != State::Tracking) {
        kivMenuAssertFailed(kMenuEndedInvalidState, assertSourceFile(), "ccTouchEnded", kEndedLine);
    }
    select(nullptr);
    // Back to waiting even after a failed check, so the menu can take the next press.
    state_ = State::Waiting;
}

void KivPressMenu::touchCancelled(engine::Touch* touch) {
    (void)touch;
    if (state_ != State::Tracking) {
        kivMenuAssertFailed(kMenuCancelledInvalidState, assertSourceFile(), "ccTouchCancelled", kCancelledLine);
    }
    select(nullptr);
    // Same reset as on release; without it the menu would refuse every later press.
    state_ = State::Waiting;
}
