// Draw calls gathered on the CPU until their state changes.
//
// Consecutive draw calls with the same texture, blend function, colour mask
// and projection become one GL draw: their vertices are appended and their
// indices rebased. Nothing here touches GL, so the merging rules can be tested
// without a context. Game thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render_device.h"

namespace engine {

class Gles2Batch {
public:
    // Vertices one batch may hold: 16-bit indices address no more.
    static constexpr std::size_t kMaxVertices = 65536;

    bool empty() const { return indices_.empty(); }
    // True when the call can be appended without a flush (same state, room left).
    bool accepts(const DrawCall& call) const;
    // Appends the call (starting a new batch with its state when empty). False,
    // and nothing appended, when an index points past the call's vertices or
    // the call alone is too big; the caller must flush first when !accepts().
    bool append(const DrawCall& call);
    void clear();

    TextureHandle texture() const { return texture_; }
    BlendFunc blend() const { return blend_; }
    ColorMask mask() const { return mask_; }
    const Mat4& projection() const { return projection_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }

private:
    bool sameState(const DrawCall& call) const;

    TextureHandle texture_ = 0;
    BlendFunc blend_;
    ColorMask mask_;
    Mat4 projection_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace engine
