// Plays an Animation once on a sprite.
//
// The duration is the animation's (frames x delay). Frame i shows from
// i x delay to (i + 1) x delay; the first frame shows as soon as the action
// starts and the last one stays up when it ends. On a node that is not a
// sprite the action only takes its time (logged). The animation is retained.
// Game thread only.
#pragma once

#include <cstddef>

#include "engine/action.h"

namespace engine {

class Animation;
class Sprite;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);  // autoreleased; null if animation is null
    explicit Animate(Animation* animation);
    ~Animate() override;

    Animation* animation() const { return animation_; }
    // Index of the frame last put up, or kNone before the start.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t currentFrameIndex() const { return shown_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    void show(std::size_t index);

    Animation* animation_;      // retained
    Sprite* sprite_ = nullptr;  // the target as a sprite, not retained
    std::size_t shown_ = kNone;
};

}  // namespace engine
