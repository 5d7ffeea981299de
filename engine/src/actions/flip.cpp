// Mirroring sprites.
#include "engine/flip.h"

#include "engine/sprite.h"

namespace engine {

// Sets a sprite's mirror flag on one axis, whatever the progress.
Flip* Flip::createX(bool flipped) { return makeAutoreleased<Flip>(Axis::X, flipped); }

Flip* Flip::createY(bool flipped) { return makeAutoreleased<Flip>(Axis::Y, flipped); }

void Flip::update(float) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // A null target, or one that is not a Sprite, is left alone.
    if (!sprite) return;
    if (axis_ == Axis::X) sprite->setFlipX(flipped_);
    else sprite->setFlipY(flipped_);
}

}  // namespace engine
