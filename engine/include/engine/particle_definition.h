// The parameters of a particle system, read from a definition file.
//
// Definition files are XML property lists as particle editors write them: one
// <dict> of <key> elements, each followed by its value (<real>, <integer>,
// <string>, <true/> or <false/>). Every key is optional: a missing key keeps
// the default written beside its field below, and a key of the wrong kind, or
// a count, mode or factor its field cannot hold, is logged and keeps its
// default too. Keys this engine does not use are ignored.
//
// Units are those of the node the system is added to (design points unless the
// node is scaled); times in seconds. Emission angles and radius-mode turns are
// degrees counter-clockwise from the right (90 = up); a particle's own spin is
// degrees clockwise, as a node's rotation is. Colours are straight (not
// premultiplied) 0..1. Blend factors are GL enums meant for straight-alpha
// textures; ParticleSystem converts them to the engine's premultiplied ones.
//
// Depends on pugixml. Thread-safe (no shared state besides the log).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

struct ParticleDefinition {
    // "emitterType": 0 gravity mode (particles fly and fall), 1 radius mode
    // (particles circle the emitter while their radius changes).
    enum class Mode { Gravity = 0, Radius = 1 };
    // "positionType": where particles live once emitted. Free: they stay where
    // they were emitted in the scene, whoever moves; Relative: they move with the
    // system's parent but not with the system; Grouped: they move with the system.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    std::string name;                            // "configName"; the file name when missing
    Mode mode = Mode::Gravity;                   // "emitterType"
    PositionType positionType = PositionType::Free;  // "positionType"
    // A file asking for more particles alive at once than this (a slip of the
    // pen: the game's systems use a few hundred) is logged and gets this many.
    static constexpr int kMostParticles = 10000;

    // A file asking for more particles a second than this (or for an endless
    // number) is logged and gets the default rate; no system of the game
    // comes near it, and a full system could not take them anyway.
    static constexpr float kMostEmissionRate = 1e6f;

    int maxParticles = 0;                        // "maxParticles": most alive at once
    float duration = -1;                         // "duration": seconds of emission; negative: for ever
    float emissionRate = -1;                     // "emissionRate": per second; negative: maxParticles / life
    float life = 0, lifeVariance = 0;            // "particleLifespan", "particleLifespanVariance"
    float angle = 0, angleVariance = 0;          // "angle", "angleVariance"

    // Gravity mode.
    float speed = 0, speedVariance = 0;          // "speed", "speedVariance": units per second
    Vec2 gravity;                                // "gravityx", "gravityy": units per second squared
    float radialAccel = 0, radialAccelVariance = 0;          // "radialAcceleration", "radialAccelVariance"
    float tangentialAccel = 0, tangentialAccelVariance = 0;  // "tangentialAcceleration", "tangentialAccelVariance"

    // Radius mode: a particle starts at the start radius and reaches the end
    // radius when it dies, turning by rotatePerSecond.
    float startRadius = 0, startRadiusVariance = 0;  // "maxRadius", "maxRadiusVariance"
    float endRadius = 0, endRadiusVariance = 0;      // "minRadius", "minRadiusVariance"
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // "rotatePerSecond", "rotatePerSecondVariance"

    // Every particle: size is the side of its square (units); a negative end
    // size keeps the start size for the whole life.
    float startSize = 0, startSizeVariance = 0;  // "startParticleSize", "startParticleSizeVariance"
    float endSize = -1, endSizeVariance = 0;     // "finishParticleSize", "finishParticleSizeVariance"
    float startSpin = 0, startSpinVariance = 0;  // "rotationStart", "rotationStartVariance"
    float endSpin = 0, endSpinVariance = 0;      // "rotationEnd", "rotationEndVariance"
    Color4F startColor{1, 1, 1, 1};              // "startColorRed" ... "startColorAlpha"
    Color4F startColorVariance{0, 0, 0, 0};      // "startColorVarianceRed" ...
    Color4F endColor{1, 1, 1, 1};                // "finishColorRed" ...
    Color4F endColorVariance{0, 0, 0, 0};        // "finishColorVarianceRed" ...

    // Where the editor had its emitter ("sourcePositionx", "sourcePositiony").
    // Kept for reference only: the system's node position places the emitter.
    Vec2 sourcePosition;
    // Particles start this far (at most) from the emitter on each axis.
    Vec2 positionVariance;                       // "sourcePositionVariancex", "sourcePositionVariancey"

    std::uint32_t blendSource = blend::kSrcAlpha;             // "blendFuncSource"
    std::uint32_t blendDestination = blend::kOneMinusSrcAlpha;  // "blendFuncDestination"

    // "textureFileName": a picture file, or the cache name of the embedded picture.
    std::string textureFileName;
    // "textureImageData": when not empty, the picture itself: a PNG, compressed
    // with gzip (or zlib, or not at all), in base64.
    std::string textureImageData;

    // Blend factors that glBlendFunc would refuse are logged with the label
    // (the file name) and replaced by the defaults; false when one was replaced.
    bool checkBlend(const std::string& label);

    // Reads the file through FileUtils. nullopt, logged with the file name, when
    // the file is missing or is not a property list holding a dictionary.
    static std::optional<ParticleDefinition> load(const std::string& file);
    // The same from the text of a file; fileName names it in the log and is
    // the default name.
    static std::optional<ParticleDefinition> parse(std::string_view text, const std::string& fileName);
};

}  // namespace engine
