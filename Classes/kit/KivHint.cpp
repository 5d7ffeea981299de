/*
 * Pops a hint picture up or shrinks it away through actions and scale on the caller's image; a
 * null hint is ignored.
 */
#include "kit/KivHint.h"

#include "kit/KivActionEffects.h"
#include "kit/KivActions.h"
#include "kit/KivImage.h"

namespace {
constexpr float kGrowFrom = 0.1f;  // the scale the jelly starts from
}  // namespace

void KivHint::showHint(KivImage* hint, float duration, float delay) {
    if (!hint) return;
    KivActionEffects::KivEntryAction(hint, duration, delay, Jelly);
    hint->applyScale(kGrowFrom);
}

void KivHint::hideHint(KivImage* hint, float seconds) {
    if (!hint) return;
    hint->stopAllActions();
    if (seconds > 0) {
        hint->applyAction(KivScaleTo::applyScale(seconds, 0));
    } else {
        // Negative seconds, such as -1, also end up here.
        hint->applyScale(0);
    }
}
