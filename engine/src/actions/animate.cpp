// Showing an animation's frames on a sprite in time.
#include "engine/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logError("Animate: no animation to play");
        return nullptr;
    }
    return makeAutoreleased<Animate>(animation);
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->duration() : 0), animation_(animation) {}

std::size_t Animate::positionAt(float t) const {
    const std::size_t n = animation_ ? animation_->frameCount() : 0;
    if (n == 0) return 0;
    const std::size_t total = n * std::max(1u, animation_->loops());
    const double delay = animation_->delayPerFrame();
    if (delay <= 0) return total - 1;
    // The epsilon makes a frame due at exactly the summed frame times show in
    // that frame, not one later.
    const double k = std::floor((static_cast<double>(t) * duration_ + kTimeEpsilon) / delay);
    return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(total - 1)));
}

std::size_t Animate::frameIndexAt(float t) const {
    const std::size_t n = animation_ ? animation_->frameCount() : 0;
    return n == 0 ? 0 : positionAt(t) % n;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = 0;
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) {
        if (!warnedNotSprite_) logWarning("Animate: the node is not a sprite; no frames shown");
        warnedNotSprite_ = true;
        return;
    }
    originalFrame_ = animation_ && animation_->restoresOriginalFrame() ? sprite_->displayFrame() : nullptr;
}

void Animate::stop() {
    // A sprite destroyed while animating (taken out without clean-up) stops
    // its actions from the node's destructor, when it is no longer a sprite
    // and no one holds it: nothing is put back then.
    const bool targetAlive = target_ && target_->referenceCount() > 0;
    if (sprite_ && originalFrame_ && targetAlive) sprite_->setSpriteFrame(originalFrame_.get());
    originalFrame_.reset();
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!sprite_ || !animation_ || animation_->frameCount() == 0) return;
    // Positions count over every loop, so coming back to frame 0 is a change.
    const std::size_t position = positionAt(t);
    if (shown_ == position + 1) return;
    shown_ = position + 1;
    if (SpriteFrame* frame = animation_->frameAt(position % animation_->frameCount())) {
        sprite_->setSpriteFrame(frame);
    }
}

}  // namespace engine
