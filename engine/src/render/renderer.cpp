// Batching of quads and triangles into device draw calls.
#include "engine/renderer.h"

#include <limits>

namespace engine {
namespace {

// Collects transformed vertices into one batch and hands it to the device as a single draw call.
// drawQuad feeds drawTriangles, which appends as long as texture and blend stay the same. flush
// sends the batch with the projection and mask current at that moment, so methods that change
// those, the target or the device flush first. The projection and target stacks keep their bottom
// entry for good. Indices are 16-bit, so a batch stops at 65535 vertices, the highest index being
// 65534.
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<std::uint16_t>::max();

Vertex transformed(const Mat4& m, const Vertex& v) {
    Vertex out = v;
    float x = v.x, y = v.y, z = v.z;
    m.transformPoint(x, y, z);
    out.x = x;
    out.y = y;
    out.z = z;
    return out;
}

}  // namespace

Renderer::Renderer(RenderDevice* device) : device_(device) {
    projections_.push_back(Mat4::identity());
    targets_.push_back(0);
}

// The pending batch goes to the old device, whose textures it names. Raising the epoch then makes
// textures and targets created before the change count as stale.
void Renderer::setDevice(RenderDevice* device) {
    if (device == device_) return;
    flush();
    device_ = device;
    ++epoch_;
}

void Renderer::beginFrame(int frameWidth, int frameHeight, const Mat4& projection) {
    flush();
    if (device_) device_->beginFrame(frameWidth, frameHeight);
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    // Drops whatever the last frame left pushed, so an unbalanced push does not carry over. Target
    // 0 is the frame itself.
    projections_.assign(1, projection);
    targets_.assign(1, 0);
    mask_ = ColorMask::all();
    inFrame_ = true;
}

void Renderer::endFrame() {
    flush();
    if (device_) device_->endFrame();
    inFrame_ = false;
}

void Renderer::drawQuad(const Mat4& modelView, TextureHandle texture, BlendFunc blend, const Vertex (&corners)[4]) {
    // Two triangles share the edge between corners 1 and 2, so the corners must come in zigzag
    // order, not around the outline.
    static constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(modelView, texture, blend, corners, 4, kQuadIndices, 6);
}

void Renderer::drawTriangles(const Mat4& modelView, TextureHandle texture, BlendFunc blend, const Vertex* vertices,
                             std::size_t vertexCount, const std::uint16_t* indices, std::size_t indexCount) {
    if (!device_ || vertexCount == 0 || indexCount == 0 || vertexCount > kMaxBatchVertices) return;
    const bool sameState = texture == batchTexture_ && blend == batchBlend_;
    // An oversized mesh was turned away above, so after this flush the new vertices are sure to
    // fit.
    if (!vertices_.empty() && (!sameState || vertices_.size() + vertexCount > kMaxBatchVertices)) flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    // Indices count from the mesh's own first vertex and are shifted to its place in the batch:
    // with 4 vertices waiting, a quad's 0, 1, 2, 2, 1, 3 become 4, 5, 6, 6, 5, 7.
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    for (std::size_t i = 0; i < vertexCount; ++i) vertices_.push_back(transformed(modelView, vertices[i]));
    for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(static_cast<std::uint16_t>(base + indices[i]));
}

void Renderer::flush() {
    if (vertices_.empty()) return;
    if (device_) {
        DrawCall call;
        call.texture = batchTexture_;
        call.blend = batchBlend_;
        call.mask = mask_;
        call.projection = projections_.back();
        call.vertices = vertices_.data();
        call.vertexCount = vertices_.size();
        call.indices = indices_.data();
        call.indexCount = indices_.size();
        device_->draw(call);
        ++drawCalls_;
    }
    // The batch is emptied even without a device, so old geometry does not reach a later one.
    vertices_.clear();
    indices_.clear();
}

void Renderer::clear(const Color4F& colour) {
    flush();
    if (device_) device_->clear(colour);
}

void Renderer::pushProjection(const Mat4& projection) {
    flush();
    projections_.push_back(projection);
}

void Renderer::popProjection() {
    flush();
    if (projections_.size() > 1) projections_.pop_back();
}

void Renderer::pushRenderTarget(RenderTargetHandle target) {
    flush();
    targets_.push_back(target);
    if (device_) device_->setRenderTarget(target);
}

void Renderer::popRenderTarget() {
    flush();
    if (targets_.size() > 1) targets_.pop_back();
    // The target underneath is bound again, which lets render textures nest.
    if (device_) device_->setRenderTarget(targets_.back());
}

// Turns a model point into frame pixels, in place. It answers only while the frame itself is the
// target. On false, x and y may already have been changed.
bool Renderer::framePixel(const Mat4& modelView, float& x, float& y) const {
    if (targets_.back() != 0 || frameWidth_ <= 0 || frameHeight_ <= 0) return false;
    float z = 0, w = 1;
    modelView.transformPoint(x, y, z);
    projections_.back().transformPoint(x, y, z, &w);
    // Written as a negation so that a NaN w is refused along with zero and negative ones.
    if (!(w > 1e-6f)) return false;
    // Maps -1..1 to 0..width: in an 800 pixel wide frame, x / w = 0 gives 400.
    x = (x / w + 1) * 0.5f * static_cast<float>(frameWidth_);
    y = (y / w + 1) * 0.5f * static_cast<float>(frameHeight_);
    return true;
}

void Renderer::setColorMask(ColorMask mask) {
    if (mask == mask_) return;
    flush();
    mask_ = mask;
}

}  // namespace engine
