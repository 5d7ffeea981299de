// Grid effect: the picture is turned like a book page, lifted at its
// bottom-right corner and rolled over a cylinder whose fold line sweeps
// across towards the top-left; the turned part lies face down (mirrored) on
// top, two cylinder radii above the page. At the end the whole page has been
// turned off the content area. Draw with a depth test: the turned part has
// the larger z.
#pragma once

#include "engine/grid_action.h"

namespace engine {

class PageTurn3D : public GridAction {
public:
    static PageTurn3D* create(float duration, GridSize size);  // autoreleased
    PageTurn3D(float duration, GridSize size);

    // Radius of the roll, design points (from the content size at start).
    float radius() const { return radius_; }

protected:
    void prepare() override;
    void apply(float t) override;

private:
    float radius_ = 0;
};

}  // namespace engine
