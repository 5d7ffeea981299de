// Bookkeeping-only render device.
#include "null_render_device.h"

#include <cstring>

#include "engine/shaded_area.h"

namespace engine {

// Implements the render device without any graphics: it hands out handles, remembers sizes and
// settings, and counts what a frame asks for. beginFrame() zeroes the per-frame counters and the
// draw records, draw() fills them for the current target, and endFrame() counts the frame. Pixel
// data is never kept, so read-backs give zeros.
TextureHandle NullRenderDevice::createTexture(int width, int height, PixelFormat format, const void* pixels) {
    (void)pixels;
    if (width <= 0 || height <= 0) return 0;
    const TextureHandle handle = nextTexture_++;
    textures_[handle] = TextureInfo{width, height, format, true};
    stats_.liveTextures = textures_.size();
    return handle;
}

void NullRenderDevice::updateTexture(TextureHandle texture, int x, int y, int width, int height, const void* pixels) {
    (void)texture, (void)x, (void)y, (void)width, (void)height, (void)pixels;
}

void NullRenderDevice::destroyTexture(TextureHandle texture) {
    textures_.erase(texture);
    stats_.liveTextures = textures_.size();
}

void NullRenderDevice::setTextureFilter(TextureHandle texture, bool linear) {
    auto it = textures_.find(texture);
    if (it != textures_.end()) it->second.linear = linear;
}

RenderTargetHandle NullRenderDevice::createRenderTarget(TextureHandle colour, int width, int height) {
    // The size is not compared with the texture's, only checked to be positive.
    if (!textures_.count(colour) || width <= 0 || height <= 0) return 0;
    const RenderTargetHandle handle = nextTarget_++;
    targets_[handle] = TargetInfo{colour, width, height};
    stats_.liveRenderTargets = targets_.size();
    return handle;
}

void NullRenderDevice::destroyRenderTarget(RenderTargetHandle target) {
    targets_.erase(target);
    // Target 0 is the frame, so drawing falls back to it; this is not counted as a target switch.
    if (current_ == target) current_ = 0;
    stats_.liveRenderTargets = targets_.size();
}

void NullRenderDevice::setRenderTarget(RenderTargetHandle target) {
    // An unknown handle selects the frame, and counts as a switch if another target was current.
    if (target != 0 && !targets_.count(target)) target = 0;
    if (target != current_) ++stats_.targetSwitches;
    current_ = target;
}

void NullRenderDevice::clear(const Color4F& colour) {
    (void)colour;
    ++clears_;
}

void NullRenderDevice::draw(const DrawCall& call) {
    // The first draw of a frame always counts as a bind, later ones only when the texture changes:
    // textures 5, 5, 7 give 2. Nothing is merged, so every call is one draw.
    if (stats_.drawCalls == 0 || call.texture != lastTexture_) ++stats_.textureBinds;
    lastTexture_ = call.texture;
    ++stats_.drawCalls;
    ++stats_.totalDrawCalls;
    stats_.vertices += call.vertexCount;
    if (fillCounting_) {
        // target() returns null for an unknown handle, and the frame's size is used then.
        const TargetInfo* t = target(current_);
        stats_.shadedPixels += shadedPixels(call, t ? t->width : frameWidth_, t ? t->height : frameHeight_);
    }
    DrawRecord r;
    r.texture = call.texture;
    r.blend = call.blend;
    r.mask = call.mask;
    r.target = current_;
    r.vertexCount = call.vertexCount;
    r.indexCount = call.indexCount;
    if (call.vertexCount > 0 && call.vertices) r.firstVertex = call.vertices[0];
    // The record is for tests; a long frame keeps only its first draws.
    if (draws_.size() < 4096) draws_.push_back(r);
}

bool NullRenderDevice::readPixels(int x, int y, int width, int height, std::uint8_t* rgbaOut) {
    (void)x, (void)y;
    // The cast makes the size computation run in std::size_t, so a large area does not overflow
    // int.
    if (width > 0 && height > 0 && rgbaOut) std::memset(rgbaOut, 0, static_cast<std::size_t>(width) * height * 4);
    return true;
}

void NullRenderDevice::beginFrame(int frameWidth, int frameHeight) {
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    inFrame_ = true;
    current_ = 0;
    stats_.drawCalls = 0;
    stats_.vertices = 0;
    stats_.targetSwitches = 0;
    stats_.textureBinds = 0;
    stats_.bufferUploads = 0;
    stats_.shadedPixels = 0;
    draws_.clear();
    clears_ = 0;
}

void NullRenderDevice::endFrame() {
    inFrame_ = false;
    ++stats_.frames;
}

// The pointer refers into the map and is valid until that texture is destroyed.
const NullRenderDevice::TextureInfo* NullRenderDevice::texture(TextureHandle handle) const {
    auto it = textures_.find(handle);
    return it == textures_.end() ? nullptr : &it->second;
}

const NullRenderDevice::TargetInfo* NullRenderDevice::target(RenderTargetHandle handle) const {
    auto it = targets_.find(handle);
    return it == targets_.end() ? nullptr : &it->second;
}

}  // namespace engine
