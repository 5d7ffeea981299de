// Picture states of the multi-state progress timer.
#include "kit/KivProgressTimerMulti.h"

#include <cstdint>

KivProgressTimerMulti* KivProgressTimerMulti::create() { return engine::makeAutoreleased<KivProgressTimerMulti>(); }

KivProgressTimerMulti::~KivProgressTimerMulti() = default;

void KivProgressTimerMulti::addState(float from, float to, const std::string& imageFile, int opacity) {
    // The cast keeps the low 8 bits, so 300 would become 44.
    ProgressStates state(from, to, imageFile, static_cast<std::uint8_t>(opacity));
    // The key -1 means no state has been added yet; later states leave the current picture and
    // range alone.
    if (currentKey_ == -1) {
        currentKey_ = 0;
        currentFrom_ = from;
        currentTo_ = to;
        // The timer starts on a picture of its own, made from the same file.
        setSprite(engine::Sprite::create(imageFile));
    }
    // States are never removed, so the count is the next free key.
    const int key = static_cast<int>(states_.size());
    states_.emplace(key, std::move(state));
}

void KivProgressTimerMulti::setPercentage(float percent) {
    // Both bounds belong to the current range, and a value inside it keeps the picture even where
    // another state overlaps. With states 0..50 and 40..100, rising from 30 to 45 stays on the
    // first; 60 switches to the second, and falling back to 45 stays there.
    if (percent < currentFrom_ || percent > currentTo_) {
        for (const auto& [key, state] : states_) {
            if (!state.contains(percent)) continue;
            currentKey_ = key;
            currentFrom_ = state.from();
            currentTo_ = state.to();
            setSprite(state.sprite());
        }
    }
    // The qualified name calls the engine's setter; without it this method would call itself.
    ProgressTimer::setPercentage(percent);
}

const ProgressStates* KivProgressTimerMulti::state(int key) const {
    auto it = states_.find(key);
    // The pointer stays valid while more states are added, since a map does not move its elements.
    return it == states_.end() ? nullptr : &it->second;
}
