// Frame-by-frame animation on a sprite.
#include "engine/animate.h"

#include <cmath>

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return makeAutoreleased<Animate>(animation);
}

Animate::Animate(Animation* animation) : ActionInterval(animation->duration()), animation_(animation) {
    animation_->retain();
}

Animate::~Animate() { animation_->release(); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (target && !sprite_)
        logWarning("Animate: %s is not a sprite; the frames are not shown", target->className());
    shown_ = kNone;
    if (animation_->frameCount() > 0) show(0);
}

void Animate::update(float t) {
    const std::size_t count = animation_->frameCount();
    if (count == 0) return;
    // Frame i covers [i / count, (i + 1) / count); t = 1 is the last frame. The
    // small margin keeps a frame boundary reached in float time on its frame.
    const double position = static_cast<double>(t) * static_cast<double>(count) + 1e-6;
    std::size_t index = position <= 0 ? 0 : static_cast<std::size_t>(std::floor(position));
    if (index >= count) index = count - 1;
    if (index != shown_) show(index);
}

void Animate::show(std::size_t index) {
    shown_ = index;
    SpriteFrame* frame = animation_->frameAt(index);
    if (sprite_ && frame) sprite_->setSpriteFrame(frame);
}

}  // namespace engine
