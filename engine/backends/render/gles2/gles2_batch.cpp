// Merging of draw calls that share their state.
#include "gles2_batch.h"

#include <cstring>

namespace engine {

// Merges draw calls into one vertex and index list as long as texture, blend, mask and projection
// match. The caller asks accepts(), empties the batch if refused, then calls append(). An empty
// batch takes any state and adopts that of the first call appended.
bool Gles2Batch::sameState(const DrawCall& call) const {
    return call.texture == texture_ && call.blend == blend_ && call.mask == mask_ &&
           std::memcmp(call.projection.m, projection_.m, sizeof projection_.m) == 0;
}

bool Gles2Batch::accepts(const DrawCall& call) const {
    if (empty()) return true;
    return sameState(call) && vertices_.size() + call.vertexCount <= kMaxVertices;
}

bool Gles2Batch::append(const DrawCall& call) {
    if (call.vertexCount == 0 || call.vertexCount > kMaxVertices || !call.vertices) return false;
    // Whole triangles only: a stray index would shift every triangle merged after it.
    std::size_t indexCount = call.indices ? call.indexCount : call.vertexCount;
    // 8 indices become 6; fewer than 3 leave nothing to draw.
    indexCount -= indexCount % 3;
    if (indexCount == 0) return false;
    // Checked before any member changes, so a refused call leaves the batch as it was.
    if (call.indices) {
        for (std::size_t i = 0; i < indexCount; ++i) {
            if (call.indices[i] >= call.vertexCount) return false;
        }
    }
    if (empty()) {
        texture_ = call.texture;
        blend_ = call.blend;
        mask_ = call.mask;
        projection_ = call.projection;
        vertices_.clear();
    }
    // With 4 vertices already held, local indices 0, 1, 2 become 4, 5, 6.
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), call.vertices, call.vertices + call.vertexCount);
    indices_.reserve(indices_.size() + indexCount);
    for (std::size_t i = 0; i < indexCount; ++i) {
        const std::size_t local = call.indices ? call.indices[i] : i;
        indices_.push_back(static_cast<std::uint16_t>(base + local));
    }
    return true;
}

void Gles2Batch::clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
