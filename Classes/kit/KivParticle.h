// The kit's particle system: the engine particle system made from a definition
// file, with the kit's short names. Positions in window points, rotation in
// degrees clockwise. A missing or broken definition file is logged by name and
// gives an empty system (emits nothing) rather than null. Game thread only.
#pragma once

#include <string>

#include "engine/particle_system.h"

class KivParticle : public engine::ParticleSystem {
public:
    KivParticle() = default;

    // System from the definition file at (x, y), added to parent (default
    // z-order); autoreleased.
    static KivParticle* particleAdd(engine::Node* parent, const std::string& file, float x, float y);

    // Swapping the definition of a running system is not supported: logs
    // "KivParticle: particle change not implemented." and changes nothing.
    void particleChange(const std::string& file);

    // --- Setters ------------------------------------------------------------
    void applyPosition(float x, float y) { setPosition(x, y); }
    void applyPositionX(float x) { setPositionX(x); }
    void applyPositionY(float y) { setPositionY(y); }
    void applyRotation(float degrees) { setRotation(degrees); }
    void applyScale(float s) { setScale(s); }
    void applyScaleX(float s) { setScaleX(s); }
    void applyScaleY(float s) { setScaleY(s); }
    void applyHidden(bool hidden) { setVisible(!hidden); }

    // --- Getters ------------------------------------------------------------
    engine::Vec2 fetchPosition() const { return position(); }
    float fetchPositionX() const { return position().x; }
    float fetchPositionY() const { return position().y; }
    float fetchScale() const { return scale(); }
    float fetchScaleX() const { return scaleX(); }
    float fetchScaleY() const { return scaleY(); }
    float fetchRotation() const { return rotation(); }
    bool fetchHidden() const { return !isVisible(); }
};
