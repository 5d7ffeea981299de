#include "kit/KivGridEffects.h"

#include <algorithm>

engine::Ripple3D* KivRipple3D::applyRipple3D(float duration, int gridWidth, int gridHeight, float centreX,
                                             float centreY, float radius, int waves, float amplitude) {
    return engine::Ripple3D::create(duration, engine::GridSize{gridWidth, gridHeight},
                                    engine::Vec2(centreX, centreY), radius,
                                    static_cast<unsigned>(std::max(waves, 0)), amplitude);
}
