// A render device that draws nothing but keeps the books.
//
// Used by logic tests, the headless player's null renderer and the JNI library
// when no GL context is current. It remembers texture sizes and render targets,
// counts frames, draw calls, vertices and target switches, keeps a short record
// of the draw calls of the current frame, and reads back zeros. Game thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render_device.h"

namespace engine {

class NullRenderDevice : public RenderDevice {
public:
    struct TextureInfo {
        int width = 0;
        int height = 0;
        PixelFormat format = PixelFormat::RGBA8888;
        bool linear = true;
    };
    struct TargetInfo {
        TextureHandle colour = 0;
        int width = 0;
        int height = 0;
    };
    // What one draw call looked like (vertex data is not kept).
    struct DrawRecord {
        TextureHandle texture = 0;
        BlendFunc blend;
        ColorMask mask;
        RenderTargetHandle target = 0;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        Vertex firstVertex;  // world space, handy for position checks
    };

    const char* name() const override { return "null"; }

    TextureHandle createTexture(int width, int height, PixelFormat format, const void* pixels) override;
    void updateTexture(TextureHandle texture, int x, int y, int width, int height, const void* pixels) override;
    void destroyTexture(TextureHandle texture) override;
    void setTextureFilter(TextureHandle texture, bool linear) override;

    RenderTargetHandle createRenderTarget(TextureHandle colour, int width, int height) override;
    void destroyRenderTarget(RenderTargetHandle target) override;
    void setRenderTarget(RenderTargetHandle target) override;

    void clear(const Color4F& colour) override;
    void draw(const DrawCall& call) override;
    bool readPixels(int x, int y, int width, int height, std::uint8_t* rgbaOut) override;

    void beginFrame(int frameWidth, int frameHeight) override;
    void endFrame() override;
    void invalidateState() override {}

    const RenderStats& stats() const override { return stats_; }

    // Observations for tests.
    const TextureInfo* texture(TextureHandle handle) const;
    const TargetInfo* target(RenderTargetHandle handle) const;
    RenderTargetHandle currentTarget() const { return current_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    const std::vector<DrawRecord>& drawsThisFrame() const { return draws_; }
    std::size_t clearsThisFrame() const { return clears_; }
    bool inFrame() const { return inFrame_; }

private:
    std::map<TextureHandle, TextureInfo> textures_;
    std::map<RenderTargetHandle, TargetInfo> targets_;
    TextureHandle nextTexture_ = 1;
    RenderTargetHandle nextTarget_ = 1;
    RenderTargetHandle current_ = 0;
    TextureHandle lastTexture_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool inFrame_ = false;
    std::vector<DrawRecord> draws_;
    std::size_t clears_ = 0;
    RenderStats stats_;
};

}  // namespace engine
