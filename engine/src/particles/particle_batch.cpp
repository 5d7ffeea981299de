// Particles as one batch of turned, tinted squares.
#include "engine/particle_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"

namespace engine {
namespace {

// Turns particles into textured quads of four vertices and six indices and sends them to the
// renderer in one or more calls. draw walks the input once, filling vertices_ and indices_ up to
// kMaxQuadsPerCall quads, draws them and starts again with cleared buffers. uv_ and part_ are read
// as they stand at the call, and lastQuads_ ends as the total drawn.
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Clamped first so the result stays within 0 to 255; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t toByte(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void ParticleBatch::draw(Renderer& renderer, const Mat4& modelView, TextureHandle texture, BlendFunc blend,
                         const ParticleQuad* particles, std::size_t count) {
    lastQuads_ = 0;
    if (!particles || count == 0) return;
    const float u0 = uv_.minX(), u1 = uv_.maxX(), vTop = uv_.minY(), vBottom = uv_.maxY();
    std::size_t next = 0;
    while (next < count) {
        vertices_.clear();
        indices_.clear();
        std::size_t quads = 0;
        for (; next < count && quads < kMaxQuadsPerCall; ++next) {
            const ParticleQuad& p = particles[next];
            // The negated test skips a NaN size as well as zero and negative ones, and a skipped
            // particle takes no room in the batch.
            if (!(p.size > 0)) continue;
            const float h = p.size / 2;
            // Clockwise rotation: (x, y) -> (x cos + y sin, -x sin + y cos).
            const float a = p.rotation * kDegreesToRadians;
            const float c = std::cos(a), s = std::sin(a);
            const Color4B colour{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
            auto corner = [&](float dx, float dy, float u, float v) {
                return Vertex{p.position.x + dx * c + dy * s, p.position.y - dx * s + dy * c, 0, u, v, colour};
            };
            // Restarts at 0 in each batch because vertices_ was cleared, which keeps the 16-bit
            // indices small.
            const auto base = static_cast<std::uint16_t>(vertices_.size());
            // Square corners -h..h, cut to the covered part (its rows run downwards).
            const float left = -h + 2 * h * part_.minX(), right = -h + 2 * h * part_.maxX();
            // With size 10, h is 5; a part_ running from 0.25 to 1 in y gives top 2.5 and bottom
            // -5.
            const float top = h - 2 * h * part_.minY(), bottom = h - 2 * h * part_.maxY();
            vertices_.push_back(corner(left, bottom, u0, vBottom));
            vertices_.push_back(corner(right, bottom, u1, vBottom));
            vertices_.push_back(corner(left, top, u0, vTop));
            vertices_.push_back(corner(right, top, u1, vTop));
            indices_.insert(indices_.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                             static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
                                             static_cast<std::uint16_t>(base + 3)});
            ++quads;
        }
        // Happens when the remaining particles were all skipped; next has then reached count, so
        // the loop ends.
        if (quads == 0) continue;
        renderer.drawTriangles(modelView, texture, blend, vertices_.data(), vertices_.size(), indices_.data(),
                               indices_.size());
        lastQuads_ += quads;
    }
}

}  // namespace engine
