// Grid effect: a magnifying lens of `radius` design points over the picture
// at a centre (node space). Inside the lens the picture is spread outwards
// from the centre (magnified most at the centre, not at all at the rim) and
// bulges towards the viewer. The lens does not change with time: it is in
// place from the first frame to the last; move it with setCentre.
#pragma once

#include "engine/geometry.h"
#include "engine/grid_action.h"

namespace engine {

class Lens3D : public GridAction {
public:
    static constexpr float kDefaultLensEffect = 0.7f;

    static Lens3D* create(float duration, GridSize size, Vec2 centre, float radius);  // autoreleased
    Lens3D(float duration, GridSize size, Vec2 centre, float radius);

    Vec2 centre() const { return centre_; }
    void setCentre(Vec2 centre) { centre_ = centre; }
    // Strength, 0 (flat glass) to about 1 (strong); default 0.7.
    float lensEffect() const { return lensEffect_; }
    void setLensEffect(float effect) { lensEffect_ = effect; }

protected:
    void apply(float t) override;

private:
    Vec2 centre_;
    float radius_;
    float lensEffect_ = kDefaultLensEffect;
};

}  // namespace engine
