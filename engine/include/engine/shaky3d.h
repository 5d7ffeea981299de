// Grid effect: every vertex of the mesh jitters by up to `range` design points
// each frame (and in depth when shakeZ), like a shaking picture. The jitter
// starts with the first frame; the seed makes it repeatable.
#pragma once

#include <cstdint>

#include "engine/grid_action.h"

namespace engine {

class Shaky3D : public GridAction {
public:
    // The seed drawn from the game's random source (Random::shared()).
    static Shaky3D* create(float duration, GridSize size, int range, bool shakeZ);  // autoreleased
    static Shaky3D* create(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed);  // autoreleased
    Shaky3D(float duration, GridSize size, int range, bool shakeZ, std::uint64_t seed);

protected:
    void prepare() override;
    void apply(float t) override;

private:
    int range_;
    bool shakeZ_;
    std::uint64_t seed_;
    std::uint64_t draws_ = 0;  // frames drawn since start (advances the generator)
};

}  // namespace engine
