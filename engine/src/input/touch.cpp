// Touch positions in view and scene coordinates.
#include "engine/touch.h"

namespace engine {

// Records where a touch is and was, in view and scene coordinates; setStart makes current and
// previous equal, and moveTo shifts current into previous before overwriting it.
Touch* Touch::create(int id) { return makeAutoreleased<Touch>(id); }

void Touch::setStart(Vec2 viewPoint, Vec2 scenePoint) {
    viewLocation_ = previousViewLocation_ = viewPoint;
    location_ = previousLocation_ = startLocation_ = scenePoint;
}

void Touch::moveTo(Vec2 viewPoint, Vec2 scenePoint) {
    previousViewLocation_ = viewLocation_;
    previousLocation_ = location_;
    viewLocation_ = viewPoint;
    location_ = scenePoint;
}

}  // namespace engine
