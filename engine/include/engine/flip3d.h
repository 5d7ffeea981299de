// Grid effect: the picture turns half a turn in depth, about its vertical
// centre line (Axis::X, the right edge swinging towards the viewer) or its
// horizontal one (Axis::Y, the top edge swinging towards the viewer). At the
// end it shows mirrored. Uses a 1 x 1 mesh.
#pragma once

#include "engine/grid_action.h"

namespace engine {

class Flip3D : public GridAction {
public:
    enum class Axis { X, Y };

    static Flip3D* createX(float duration);  // autoreleased
    static Flip3D* createY(float duration);  // autoreleased
    Flip3D(float duration, Axis axis);

    Axis axis() const { return axis_; }

protected:
    void apply(float t) override;

private:
    Axis axis_;
};

}  // namespace engine
