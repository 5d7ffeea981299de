// Fuzz target: the particle-file reader, and a system made from what it
// reads run for a few frames. No file may crash it, hold a frame (the
// fuzzer's time limit catches a loop that never ends) or put more particles
// alive than the system holds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_definition.h"
#include "engine/particle_system.h"
#include "engine/ref.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setStderrLogging(false);
    engine::Director::shared().reset();  // the null device takes the embedded textures
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::ParticleDefinition> definition = engine::ParticleDefinition::parse(text, "fuzz.plist");
    if (!definition) return 0;
    {
        engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::createWithDefinition(*definition));
        for (int frame = 0; frame < 4; ++frame) {
            system->update(1.0f / 60);
            if (system->particleCount() > static_cast<std::size_t>(system->maxParticles())) __builtin_trap();
        }
    }
    engine::Director::shared().reset();  // drops the cached embedded texture
    return 0;
}
