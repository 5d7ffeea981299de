// One finger on the screen, from touch-down to touch-up.
//
// The director creates a Touch when a finger goes down and keeps it until the
// finger is lifted or the touch is cancelled; the same object is handed to every
// callback of that touch. Locations are kept both in view coordinates (device
// pixels, y down) and in scene coordinates (design points, y up). Game thread only.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id);  // autoreleased

    explicit Touch(int id) : id_(id) {}

    int id() const { return id_; }

    // Scene coordinates (design points, y up).
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previousLocation_; }
    Vec2 startLocation() const { return startLocation_; }
    Vec2 delta() const { return location_ - previousLocation_; }

    // View coordinates (device pixels, y down), as the platform delivered them.
    Vec2 locationInView() const { return viewLocation_; }
    Vec2 previousLocationInView() const { return previousViewLocation_; }

    // First position of the touch: current, previous and start become the same.
    void setStart(Vec2 viewPoint, Vec2 scenePoint);
    // A later position: the current one becomes the previous one.
    void moveTo(Vec2 viewPoint, Vec2 scenePoint);

private:
    int id_;
    Vec2 location_, previousLocation_, startLocation_;
    Vec2 viewLocation_, previousViewLocation_;
};

// The touches of one event, in the order the platform listed them.
using TouchSet = std::vector<Touch*>;

}  // namespace engine
