// Instant placement.
#include "engine/place.h"

#include "engine/node.h"

namespace engine {

// Puts the target at a fixed position, ignoring progress; without a target nothing happens.
Place* Place::create(Vec2 position) { return makeAutoreleased<Place>(position); }

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
