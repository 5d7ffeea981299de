/*
 * Creates a particle system from a definition file, places it and optionally attaches it to a
 * parent.
 */
#include "kit/KivParticle.h"

#include "engine/log.h"

KivParticle* KivParticle::particleAdd(engine::Node* parent, const std::string& file, float x, float y) {
    auto* system = engine::makeAutoreleased<KivParticle>();
    system->initWithFile(file);
    // Placed after loading, so the given position overrides one the load may have set.
    system->setPosition(x, y);
    if (parent) parent->addChild(system);
    return system;
}

void KivParticle::particleChange(const std::string& /*file*/) {
    engine::logError("KivParticle: particle change not implemented.");
}
