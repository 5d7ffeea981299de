// Drawing side of the particle systems: many small textured quads, one per
// particle, sent as one batch.
//
// A particle system keeps its own simulation and, each frame, fills a list of
// ParticleQuad from its live particles and calls ParticleBatch::draw from its
// draw(). Every quad is a square of `size` design points centred on
// `position`, turned by `rotation` degrees clockwise, showing the whole
// texture (or the given texture rectangle) upright, tinted by `color`.
//
// Colours are premultiplied (r, g and b already multiplied by a), 0..1, as
// every vertex colour of the engine is; premultiply() converts a straight
// colour. With the usual premultiplied textures the system's blend function is
// used as given: (one, one minus source alpha) for normal particles, (one,
// one) or (source alpha, one) for additive ones.
//
// One draw() makes one device draw call for up to kMaxQuadsPerCall particles
// (16-bit indices); more are split into as few calls as that allows.
// Positions are in the space of the model-view passed in: a system whose
// particles move with it passes its own model-view; one whose particles stay
// where they were emitted transforms them to its parent's space itself.
// Game thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render_device.h"

namespace engine {

class Renderer;

struct ParticleQuad {
    Vec2 position;       // centre, design points
    float size = 0;      // side of the square, design points; 0 or less: not drawn
    float rotation = 0;  // degrees, clockwise
    Color4F color;       // premultiplied, 0..1

    // (r a, g a, b a, a) of a straight colour.
    static Color4F premultiply(const Color4F& straight) {
        return {straight.r * straight.a, straight.g * straight.a, straight.b * straight.a, straight.a};
    }
};

class ParticleBatch {
public:
    static constexpr std::size_t kMaxQuadsPerCall = 65535 / 4;

    // uv rectangle of the texture each quad shows: origin top-left (v = 0 is the
    // image's top row), 0..1. The whole texture by default.
    void setTextureRect(const Rect& uv) { uv_ = uv; }
    const Rect& textureRect() const { return uv_; }
    // The part of each square the texture rectangle covers, in fractions of
    // the square (origin top-left): the whole square unless the picture's
    // transparent margins were trimmed away.
    void setCoveredPart(const Rect& part) { part_ = part; }
    const Rect& coveredPart() const { return part_; }

    // texture 0 draws plain coloured squares.
    void draw(Renderer& renderer, const Mat4& modelView, TextureHandle texture, BlendFunc blend,
              const ParticleQuad* particles, std::size_t count);
    void draw(Renderer& renderer, const Mat4& modelView, TextureHandle texture, BlendFunc blend,
              const std::vector<ParticleQuad>& particles) {
        draw(renderer, modelView, texture, blend, particles.data(), particles.size());
    }

    // Quads the last draw() sent (particles of size 0 or less are skipped).
    std::size_t lastQuadCount() const { return lastQuads_; }

private:
    Rect uv_{0, 0, 1, 1};
    Rect part_{0, 0, 1, 1};
    std::vector<Vertex> vertices_;       // kept between frames to spare allocations
    std::vector<std::uint16_t> indices_;
    std::size_t lastQuads_ = 0;
};

}  // namespace engine
