// A node that emits, moves and draws particles as a definition file describes.
//
// Life of a system: from its start it emits emissionRate particles a second,
// never more than maxParticles alive at once, for duration seconds (for ever
// when the duration is negative); each particle lives its life and dies. A
// finite system thus ends on its own: it stops emitting, its last particle
// dies, and it is done. A done system stays in the tree and costs nothing
// (scenes leave their finished sparkles until the scene is left); with
// auto-remove on it takes itself out of its parent instead.
//
// The system simulates once per frame while it is on stage (also while
// hidden: a spray switched on later must not start empty); update(dt) may be
// called directly as well. Every random draw comes from Random::shared(), so
// a seeded game makes the same particles.
//
// A particle whose life (with its variance) comes out at or below zero dies at
// birth. With a life of -1 and a smaller variance no particle is ever alive or
// drawn, and no random number is spent on them: the main menu's spray waits
// like this until setLife(1.0) switches it on.
//
// Drawing: one square quad per live particle, sent as one ParticleBatch, with
// the texture, the particle's colour times the node's colour and opacity, and
// the system's blend function, in the system's own space (so position, scale
// and rotation of the node apply). Without a texture nothing is drawn.
//
// Texture of a definition: when textureImageData is given, the embedded
// picture wins; it is decoded once and shared through the texture cache under
// textureFileName (a definition is self-contained; its file name only labels
// the picture). When the embedded picture is absent or cannot be decoded, the
// picture file textureFileName is loaded through the texture cache.
//
// Blend factors of a definition are meant for straight-alpha textures; the
// engine's textures and vertex colours are premultiplied, so a source factor
// of source alpha becomes one ((src alpha, 1 - src alpha) draws as (1, 1 -
// src alpha), (src alpha, 1) as (1, 1)). setBlendFunc takes factors in the
// engine's premultiplied convention, as Sprite's does.
//
// Game thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/particle_batch.h"
#include "engine/particle_definition.h"
#include "engine/render_device.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    using Mode = ParticleDefinition::Mode;
    using PositionType = ParticleDefinition::PositionType;

    // One live particle. Positions are in the system's units; pos is relative
    // to where the emitter was when the particle was born (see drawPosition).
    struct Particle {
        Vec2 pos;
        Vec2 start;          // offset from the emitter at birth (position variance)
        Vec2 origin;         // the emitter at birth: world space (Free) or parent space (Relative)
        Color4F color;       // straight, 0..1
        Color4F deltaColor;  // per second
        float size = 0, deltaSize = 0;  // units, units per second
        float spin = 0, deltaSpin = 0;  // degrees clockwise, per second
        float timeToLive = 0;           // seconds left
        // Gravity mode.
        Vec2 velocity;                  // units per second
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0;                // radians, counter-clockwise
        float turnRate = 0;             // radians per second
        float radius = 0, deltaRadius = 0;
    };

    // From a definition file, through FileUtils; autoreleased and never null. A
    // missing or broken file is logged by name and gives an empty system
    // (isLoaded() false) that emits nothing.
    static ParticleSystem* create(const std::string& file);
    // From definition values (tests, effects built in code); autoreleased.
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition);
    ParticleSystem();
    ~ParticleSystem() override;

    const char* className() const override { return "ParticleSystem"; }

    // True when the definition file was read.
    bool isLoaded() const { return loaded_; }
    // The file it came from ("" for a system made from values).
    const std::string& file() const { return file_; }
    const ParticleDefinition& definition() const { return def_; }

    // --- Running --------------------------------------------------------------
    // Emitting: true from the start until the duration ran out or stopSystem().
    bool isActive() const { return active_; }
    // Not emitting and no particle alive.
    bool isDone() const { return !active_ && particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds of emission so far.
    float elapsed() const { return static_cast<float>(elapsed_); }
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Kills every particle and starts emitting again from time 0.
    void resetSystem();
    // Take the system out of its parent once it is done (off by default).
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // --- Parameters (new particles take them; live ones keep theirs) ----------
    // Seconds; at or below zero no particle lives.
    void setLife(float seconds) { def_.life = seconds; }
    float life() const { return def_.life; }
    void setLifeVariance(float seconds) { def_.lifeVariance = seconds; }
    float lifeVariance() const { return def_.lifeVariance; }
    // Seconds of emission; negative: for ever.
    void setDuration(float seconds) { def_.duration = seconds; }
    float duration() const { return def_.duration; }
    // Particles per second; negative: maxParticles / life.
    void setEmissionRate(float perSecond) { def_.emissionRate = perSecond; }
    // The rate in effect (0 when it would come from a life at or below zero).
    float emissionRate() const;
    // Most particles alive at once; lowering it drops the excess at once.
    void setMaxParticles(int count);
    int maxParticles() const { return def_.maxParticles; }
    void setGravity(Vec2 gravity) { def_.gravity = gravity; }
    Vec2 gravity() const { return def_.gravity; }
    void setPositionType(PositionType type) { def_.positionType = type; }
    PositionType positionType() const { return def_.positionType; }
    Mode mode() const { return def_.mode; }

    // Premultiplied convention (see above).
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc blendFunc() const { return blend_; }
    // Retained; null draws nothing.
    void setTexture(Texture2D* texture);
    Texture2D* texture() const { return texture_; }

    // Where the particle is drawn now, in the system's own space: its pos moved
    // by how far the emitter went since its birth, for Free and Relative systems.
    Vec2 drawPosition(const Particle& particle) const;

    // --- Node -----------------------------------------------------------------
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& modelView) override;

protected:
    // For subclasses made with makeAutoreleased: reads the file (false and an
    // empty system when missing or broken, logged) or takes the values.
    bool initWithFile(const std::string& file);
    void initWithDefinition(const ParticleDefinition& definition);

private:
    void loadTexture();
    // The emitter now, in the space a new particle's origin is kept in.
    Vec2 currentOrigin() const;
    void emit(Vec2 origin);
    void advance(Particle& p, float dt) const;
    void finish();

    ParticleDefinition def_;
    std::string file_;
    bool loaded_ = false;
    std::vector<Particle> particles_;
    Texture2D* texture_ = nullptr;  // retained
    BlendFunc blend_ = BlendFunc::premultiplied();
    std::vector<ParticleQuad> quads_;  // this frame's, kept to spare allocations
    ParticleBatch batch_;

    bool active_ = true;
    bool autoRemove_ = false;
    // Doubles, so that the emission of a finite system adds up to rate x
    // duration however many float steps it took.
    double elapsed_ = 0;  // seconds
    double owed_ = 0;     // particles due but not yet emitted
};

}  // namespace engine
