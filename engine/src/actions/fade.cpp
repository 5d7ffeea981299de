// Opacity changes over time.
#include "engine/fade.h"

#include "actions/action_math.h"
#include "engine/node.h"

namespace engine {

// Moves a node's opacity from its value at the start of the run to a fixed end value.
// startWithTarget() reads the starting value, so update() only has to interpolate.
Fade* Fade::createIn(float duration) { return makeAutoreleased<Fade>(duration, std::uint8_t{255}); }

Fade* Fade::createOut(float duration) { return makeAutoreleased<Fade>(duration, std::uint8_t{0}); }

Fade* Fade::createTo(float duration, std::uint8_t opacity) { return makeAutoreleased<Fade>(duration, opacity); }

Fade::Fade(float duration, std::uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

void Fade::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on each start, so a reused action begins from the opacity of that moment.
    from_ = target->opacity();
}

void Fade::update(float t) {
    if (target_) target_->setOpacity(detail::toByte(detail::lerp(from_, to_, t)));
}

}  // namespace engine
