// The OpenGL ES 2 render device.
//
// Draws the engine's draw calls with one shader program (vertex colour times
// texel; texture 0 is a 1x1 white texture). Consecutive calls that share
// texture, blend function, colour mask and projection are merged into one GL
// draw; the stats count the GL draws actually issued. The merged draws of a
// frame are kept on the CPU and sent together: one upload of one streamed
// vertex buffer and one index buffer (orphaned each time), then a GL draw per
// state change. Anything that must see the pixels drawn so far (a target
// switch, a clear, a read-back, a texture update or deletion, the end of the
// frame) sends what is pending first. Render targets are framebuffer objects
// over textures.
//
// Alpha: premultiplied everywhere, as the contract says; blend factors are
// applied exactly as given, and the device never converts pixels.
//
// Orientation: texture rows are uploaded top row first, so v = 0 is the
// image's top row. A render target writes its bottom row (GL window y = 0)
// into v = 0, so a sprite showing a render target's texture flips v.
// readPixels returns rows bottom-up.
//
// Render target 0 is the frame: the framebuffer the context provider names
// (setFrameFramebuffer), with the size given to beginFrame. endFrame does not
// present; the caller asks the context to.
//
// Game thread only, with the context current on that thread for every call,
// the destructor included. Depends on GLESv2.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render_device.h"
#include "gles2_batch.h"
#include "gles2_program.h"

namespace engine {

class Gles2RenderDevice final : public RenderDevice {
public:
    // Null when the context is not usable or the program does not build (logged).
    static std::unique_ptr<Gles2RenderDevice> create();
    ~Gles2RenderDevice() override;

    // GL framebuffer that render target 0 means (GlContext::frameFramebuffer()).
    // Takes effect at once when the frame is the current target.
    void setFrameFramebuffer(std::uint32_t framebuffer);
    std::uint32_t frameFramebuffer() const { return frameFramebuffer_; }
    // The GL_RENDERER string of the context.
    std::string renderer() const;
    // Someone else drew with this context (the window player showing its frame):
    // sets the GL state the device relies on again and binds its current target.
    void restoreGlState() { resetGlState(); }
    // GL errors are looked for after every frame (1, the default) or after
    // every n-th only. In a browser each look waits for the GPU process to
    // finish everything asked of it, so the page's thread would wait out the
    // frame's drawing every frame.
    void setErrorCheckInterval(int frames) { errorCheckInterval_ = frames < 1 ? 1 : frames; }
    int errorCheckInterval() const { return errorCheckInterval_; }
    // Size in pixels of a live texture; false for an unknown handle.
    bool textureSize(TextureHandle texture, int& width, int& height) const;

    const char* name() const override { return "gles2"; }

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

    // Every GL object is made again: textures keep their handles, sizes and
    // filters but their contents are undefined until updated; render targets
    // keep their handles.
    void invalidateState() override;

    const RenderStats& stats() const override { return stats_; }

private:
    struct Texture {
        std::uint32_t name = 0;
        int width = 0;
        int height = 0;
        PixelFormat format = PixelFormat::RGBA8888;
        bool linear = true;
    };
    struct Target {
        std::uint32_t framebuffer = 0;
        TextureHandle colour = 0;
        int width = 0;
        int height = 0;
    };

    Gles2RenderDevice() = default;
    bool initGl();
    void resetGlState();
    std::uint32_t makeGlTexture(const Texture& t, const void* rgba);
    std::uint32_t makeGlFramebuffer(std::uint32_t colourTexture);
    void bindTarget(RenderTargetHandle target);
    void bindTexture(std::uint32_t name);
    struct PendingDraw {
        TextureHandle texture = 0;
        BlendFunc blend;
        ColorMask mask;
        Mat4 projection;
        std::size_t firstVertex = 0;  // into frameVertices_
        std::size_t firstIndex = 0;   // into frameIndices_ (indices count from firstVertex)
        std::size_t indexCount = 0;
    };
    void applyState(const PendingDraw& draw);
    // Moves the open batch into the frame's pending draws.
    void closeBatch();
    // Closes the batch and sends every pending draw to GL.
    void flush();
    void logGlErrors(const char* where);

    Gles2Program program_;
    std::uint32_t whiteTexture_ = 0;
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
    std::uint32_t frameFramebuffer_ = 0;
    int errorCheckInterval_ = 1;  // frames
    int framesUnchecked_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;

    std::unordered_map<TextureHandle, Texture> textures_;
    std::unordered_map<RenderTargetHandle, Target> targets_;
    TextureHandle nextTexture_ = 1;      // handles are never reused
    RenderTargetHandle nextTarget_ = 1;

    Gles2Batch batch_;
    std::vector<PendingDraw> pending_;
    std::vector<Vertex> frameVertices_;
    std::vector<std::uint16_t> frameIndices_;
    RenderTargetHandle currentTarget_ = 0;

    // GL state as last set, so unchanged state is not sent again.
    std::uint32_t boundTexture_ = 0;
    BlendFunc blend_;
    ColorMask mask_;
    Mat4 projection_;
    bool stateKnown_ = false;

    RenderStats stats_;
};

}  // namespace engine
