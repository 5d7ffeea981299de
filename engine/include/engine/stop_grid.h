// Instant action that takes a finished grid effect off its node, so the node
// draws plainly again (a grid effect that ran to its end leaves its last mesh
// in place). Typically the last part of a sequence after an effect.
#pragma once

#include "engine/action.h"

namespace engine {

class StopGrid : public ActionInstant {
public:
    static StopGrid* create();  // autoreleased

    void update(float t) override;
};

}  // namespace engine
