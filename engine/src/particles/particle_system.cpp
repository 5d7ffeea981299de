// Particle systems: emission, per-frame simulation in gravity and radius mode,
// and drawing one quad per particle through a ParticleBatch.
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "io/embedded_picture.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// A millionth of a particle of rounding in rate x seconds must not cost a
// whole particle (60 steps of 1/60 s at 60 a second emit 60).
constexpr double kOwedTolerance = 1e-6;
// A broken file may ask for any number; space is reserved for this many at most.
constexpr std::size_t kMaxReserved = 4096;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F operator-(const Color4F& a, const Color4F& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color4F scaled(const Color4F& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* system = makeAutoreleased<ParticleSystem>();
    system->initWithFile(file);
    return system;
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition) {
    auto* system = makeAutoreleased<ParticleSystem>();
    system->initWithDefinition(definition);
    return system;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::initWithFile(const std::string& file) {
    std::optional<ParticleDefinition> definition = ParticleDefinition::load(file);
    if (!definition) {
        // An empty system: nothing to emit, no texture, done from the start.
        def_ = ParticleDefinition();
        def_.name = file;
        file_ = file;
        loaded_ = false;
        active_ = false;
        particles_.clear();
        setTexture(nullptr);
        blend_ = BlendFunc::premultiplied();
        return false;
    }
    file_ = file;
    initWithDefinition(*definition);
    return true;
}

void ParticleSystem::initWithDefinition(const ParticleDefinition& definition) {
    def_ = definition;
    loaded_ = true;
    if (def_.maxParticles < 0) def_.maxParticles = 0;
    particles_.clear();
    particles_.reserve(std::min(static_cast<std::size_t>(def_.maxParticles), kMaxReserved));
    // Straight-alpha factors onto premultiplied colours: the colour already
    // carries its alpha, so "times source alpha" becomes "times one".
    blend_.src = def_.blendSource == blend::kSrcAlpha ? blend::kOne : def_.blendSource;
    blend_.dst = def_.blendDestination;
    active_ = true;
    elapsed_ = 0;
    owed_ = 0;
    loadTexture();
}

void ParticleSystem::loadTexture() {
    TextureCache& cache = TextureCache::shared();
    const std::string& label = file_.empty() ? def_.name : file_;
    if (!def_.textureImageData.empty()) {
        const std::string key = def_.textureFileName.empty() ? label + " texture" : def_.textureFileName;
        Texture2D* texture = cache.textureForKey(key);
        if (!texture || texture->isStale()) {
            Image picture;
            texture = decodeEmbeddedPicture(def_.textureImageData, picture) ? cache.addImage(key, picture) : nullptr;
            if (!texture) logError("particle system: \"%s\": the embedded texture cannot be decoded", label.c_str());
        }
        if (texture) {
            setTexture(texture);
            return;
        }
    }
    if (def_.textureFileName.empty()) {
        if (def_.textureImageData.empty()) logError("particle system: \"%s\" names no texture", label.c_str());
        setTexture(nullptr);
        return;
    }
    setTexture(cache.addImage(def_.textureFileName));  // a missing picture is logged by the cache
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void ParticleSystem::setMaxParticles(int count) {
    def_.maxParticles = std::max(count, 0);
    if (particles_.size() > static_cast<std::size_t>(def_.maxParticles)) particles_.resize(def_.maxParticles);
}

float ParticleSystem::emissionRate() const {
    if (def_.emissionRate >= 0) return def_.emissionRate;
    return def_.life > 0 ? static_cast<float>(def_.maxParticles) / def_.life : 0.0f;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    owed_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    owed_ = 0;
}

// --- Simulation --------------------------------------------------------------

// Scheduled on every entry: a system taken out with clean-up and added again
// lost its update.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

Vec2 ParticleSystem::currentOrigin() const {
    switch (def_.positionType) {
        case PositionType::Free: return nodeToWorldTransform().apply(Vec2());
        case PositionType::Relative: return nodeToParentTransform().apply(Vec2());
        case PositionType::Grouped: break;
    }
    return {};
}

Vec2 ParticleSystem::drawPosition(const Particle& particle) const {
    switch (def_.positionType) {
        case PositionType::Free: return particle.pos + worldToNodeTransform().apply(particle.origin);
        case PositionType::Relative: return particle.pos + parentToNodeTransform().apply(particle.origin);
        case PositionType::Grouped: break;
    }
    return particle.pos;
}

void ParticleSystem::update(float dt) {
    if (isDone()) {
        if (autoRemove_) finish();
        return;
    }

    // Age and move the living; the dead make room at once.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }

    if (active_) {
        // Only the part of this step inside the duration emits, so a finite
        // system emits rate x duration whatever the step.
        double span = dt;
        if (def_.duration >= 0) span = std::clamp(static_cast<double>(def_.duration) - elapsed_, 0.0, span);
        const float rate = emissionRate();
        const auto capacity = static_cast<std::size_t>(def_.maxParticles);
        // When no particle could outlive its birth, nothing is emitted (and no
        // random number drawn).
        if (rate > 0 && capacity > 0 && def_.life + std::fabs(def_.lifeVariance) > 0) {
            owed_ += static_cast<double>(rate) * span;
            const Vec2 origin = currentOrigin();
            while (owed_ >= 1.0 - kOwedTolerance && particles_.size() < capacity) {
                emit(origin);
                owed_ -= 1.0;
            }
            if (particles_.size() >= capacity) owed_ = 0;  // what a full system cannot take is dropped
        }
        elapsed_ += dt;
        if (def_.duration >= 0 && elapsed_ >= def_.duration) active_ = false;
    }

    if (autoRemove_ && isDone()) finish();
}

void ParticleSystem::emit(Vec2 origin) {
    Random& random = Random::shared();
    auto spread = [&random]() { return static_cast<float>(random.range(-1.0, 1.0)); };

    const float life = def_.life + def_.lifeVariance * spread();
    if (life <= 0) return;  // dies at birth

    Particle p;
    p.timeToLive = life;
    p.origin = origin;
    p.start = Vec2(def_.positionVariance.x * spread(), def_.positionVariance.y * spread());
    p.pos = p.start;

    auto colour = [&spread](const Color4F& base, const Color4F& variance) {
        return Color4F{clamp01(base.r + variance.r * spread()), clamp01(base.g + variance.g * spread()),
                       clamp01(base.b + variance.b * spread()), clamp01(base.a + variance.a * spread())};
    };
    const Color4F startColour = colour(def_.startColor, def_.startColorVariance);
    const Color4F endColour = colour(def_.endColor, def_.endColorVariance);
    p.color = startColour;
    p.deltaColor = scaled(endColour - startColour, 1.0f / life);

    const float startSize = std::max(0.0f, def_.startSize + def_.startSizeVariance * spread());
    const float endSize =
        def_.endSize < 0 ? startSize : std::max(0.0f, def_.endSize + def_.endSizeVariance * spread());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    const float startSpin = def_.startSpin + def_.startSpinVariance * spread();
    const float endSpin = def_.endSpin + def_.endSpinVariance * spread();
    p.spin = startSpin;
    p.deltaSpin = (endSpin - startSpin) / life;

    const float angle = (def_.angle + def_.angleVariance * spread()) * kRadiansPerDegree;
    if (def_.mode == Mode::Gravity) {
        const float speed = def_.speed + def_.speedVariance * spread();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = def_.radialAccel + def_.radialAccelVariance * spread();
        p.tangentialAccel = def_.tangentialAccel + def_.tangentialAccelVariance * spread();
    } else {
        const float startRadius = def_.startRadius + def_.startRadiusVariance * spread();
        const float endRadius = def_.endRadius + def_.endRadiusVariance * spread();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        p.turnRate = (def_.rotatePerSecond + def_.rotatePerSecondVariance * spread()) * kRadiansPerDegree;
        p.pos = p.start + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (def_.mode == Mode::Gravity) {
        // Radial: away from the emitter; tangential: a quarter turn
        // counter-clockwise from that.
        Vec2 radial;
        const float distance = p.pos.length();
        if (distance > 0) radial = p.pos * (1.0f / distance);
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + def_.gravity;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.angle += p.turnRate * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.start + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
}

void ParticleSystem::finish() {
    if (!parent_) return;
    // Called from this system's own update: keep it alive until the frame's
    // pool drain rather than deleting it under its own feet.
    retain();
    removeFromParent(true);
    autorelease();
}

// --- Drawing -----------------------------------------------------------------

void ParticleSystem::draw(Renderer& renderer, const Mat4& modelView) {
    if (!texture_ || particles_.empty()) return;
    const TextureHandle handle = texture_->handle();
    if (handle == 0) return;  // stale: made for another device

    // Free and Relative particles are shifted by how far the emitter moved
    // since their birth; the transform is the same for all of them.
    AffineTransform toLocal;
    const bool shifted = def_.positionType != PositionType::Grouped;
    if (def_.positionType == PositionType::Free) toLocal = worldToNodeTransform();
    else if (def_.positionType == PositionType::Relative) toLocal = parentToNodeTransform();

    const float opacity = static_cast<float>(opacity_) / 255.0f;
    const float tintR = static_cast<float>(color_.r) / 255.0f;
    const float tintG = static_cast<float>(color_.g) / 255.0f;
    const float tintB = static_cast<float>(color_.b) / 255.0f;

    quads_.clear();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        ParticleQuad q;
        q.position = shifted ? p.pos + toLocal.apply(p.origin) : p.pos;
        q.size = p.size;
        q.rotation = p.spin;
        q.color = ParticleQuad::premultiply(Color4F{clamp01(p.color.r) * tintR, clamp01(p.color.g) * tintG,
                                                    clamp01(p.color.b) * tintB, clamp01(p.color.a) * opacity});
        quads_.push_back(q);
    }
    // The picture's kept part and where it lies on the device texture.
    const Rect& kept = texture_->keptRect();
    const float pw = static_cast<float>(texture_->pixelsWide()), ph = static_cast<float>(texture_->pixelsHigh());
    if (pw > 0 && ph > 0) {
        batch_.setCoveredPart(Rect(kept.minX() / pw, kept.minY() / ph, kept.size.width / pw, kept.size.height / ph));
        const float u0 = texture_->deviceU(kept.minX()), v0 = texture_->deviceV(kept.minY());
        batch_.setTextureRect(Rect(u0, v0, texture_->deviceU(kept.maxX()) - u0, texture_->deviceV(kept.maxY()) - v0));
    }
    batch_.draw(renderer, modelView, handle, blend_, quads_);
}

}  // namespace engine
