// Plays an Animation on a sprite: frame k of each loop is shown from
// k x delay seconds on, for delay seconds; the last frame stays at the end
// (six frames at 0.1 s last 0.6 s, the sixth shown from 0.5 s). The first
// frame appears with the action's first step. On a node that is not a sprite
// it only keeps time (and logs once). The animation is retained.
#pragma once

#include "engine/action.h"
#include "engine/animation.h"
#include "engine/sprite_frame.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);  // autoreleased; null if animation is null
    explicit Animate(Animation* animation);

    Animation* animation() const { return animation_.get(); }
    // Index into the animation's frames shown at normalised time t.
    std::size_t frameIndexAt(float t) const;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // Frame position over the whole run (every loop), 0 .. frames x loops - 1.
    std::size_t positionAt(float t) const;

    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;               // the target as a sprite, or null
    RefPtr<SpriteFrame> originalFrame_;     // picture to restore, while running
    std::size_t shown_ = 0;                  // position shown + 1, 0 before the first
    bool warnedNotSprite_ = false;           // a loop restarts the action every round
};

}  // namespace engine
