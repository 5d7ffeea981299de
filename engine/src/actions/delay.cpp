// Pauses.
#include "engine/delay.h"

namespace engine {

Delay* Delay::create(float duration) { return makeAutoreleased<Delay>(duration); }

}  // namespace engine
