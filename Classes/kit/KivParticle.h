// The kit's particle system: the engine particle system made from a definition
// file, with the kit's short names (KivNodeAccessors.h). Positions in window
// points, rotation in degrees clockwise. A missing or broken definition file is logged by name and
// gives an empty system (emits nothing) rather than null. Game thread only.
#pragma once

#include <string>

#include "engine/particle_system.h"
#include "kit/KivNodeAccessors.h"

class KivParticle : public KivNodeAccessors<engine::ParticleSystem> {
public:
    KivParticle() = default;

    // System from the definition file at (x, y), added to parent (default
    // z-order); autoreleased.
    static KivParticle* particleAdd(engine::Node* parent, const std::string& file, float x, float y);

    // Swapping the definition of a running system is not supported: logs
    // "KivParticle: particle change not implemented." and changes nothing.
    void particleChange(const std::string& file);
};
