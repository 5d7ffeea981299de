// Instant action that puts a node at a position (design points, parent space).
#pragma once

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);  // autoreleased
    explicit Place(Vec2 position) : position_(position) {}

    void update(float t) override;

private:
    Vec2 position_;
};

}  // namespace engine
