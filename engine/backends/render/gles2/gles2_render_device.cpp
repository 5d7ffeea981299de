// OpenGL ES 2 render device: textures, framebuffer objects, batched draws.
#include "gles2_render_device.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "engine/shaded_area.h"

namespace engine {
namespace {

// Records draw calls on the CPU and replays them to OpenGL ES 2 in as few uploads and state
// changes as it can. A call passes from draw() into the open batch, closeBatch() moves that batch
// into the frame's pending list, and flush() uploads the lot and issues one GL draw per entry.
// Everything pending belongs to the current target, so operations that switch target, change a
// texture in use or read pixels flush first. The cached GL state is trusted only while stateKnown_
// is set; resetGlState() clears it and invalidateState() rebuilds all GL objects.
const std::uint8_t kWhite[4] = {255, 255, 255, 255};

GLenum glFormat(PixelFormat format) { return format == PixelFormat::RGB888 ? GL_RGB : GL_RGBA; }

// The contract hands over RGBA rows; an RGB texture keeps only the colour.
std::vector<std::uint8_t> toRgb(const void* rgba, int width, int height) {
    // Source and result rows are tightly packed. A 3 pixel wide image gives rows of 9 bytes, which
    // GL reads correctly only because resetGlState() sets the unpack alignment to 1; with GL's
    // default of 4 it would expect 12.
    const auto* src = static_cast<const std::uint8_t*>(rgba);
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> rgb(n * 3);
    for (std::size_t i = 0; i < n; ++i) std::memcpy(&rgb[i * 3], &src[i * 4], 3);
    return rgb;
}

void setFilter(bool linear) {
    // Acts on whichever texture is bound, so callers bind first. The minify filter must be set
    // even for nearest sampling: GL's default one expects mipmaps, and a texture without them
    // would count as incomplete.
    const GLint f = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

const char* glErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM: return "invalid enum";
        case GL_INVALID_VALUE: return "invalid value";
        case GL_INVALID_OPERATION: return "invalid operation";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "invalid framebuffer operation";
        case GL_OUT_OF_MEMORY: return "out of memory";
        // A browser's WebGL context was taken away (CONTEXT_LOST_WEBGL).
        case 0x9242: return "context lost";
        default: return "unknown error";
    }
}

void drainGlErrors() {
    // GL hands out one recorded error per call, hence the loop. The limit of 16 ends it even if
    // glGetError() keeps reporting an error, as it may when the context is unusable.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

std::unique_ptr<Gles2RenderDevice> Gles2RenderDevice::create() {
    // glGetString() returns null when no context is current, which makes it a cheap test before
    // anything is created.
    if (!glGetString(GL_VERSION)) {
        logError("GL: no OpenGL ES context is current; the GL device cannot start");
        return nullptr;
    }
    std::unique_ptr<Gles2RenderDevice> d(new Gles2RenderDevice());
    // When this fails, d goes out of scope and the destructor deletes whatever initGl() had
    // already made.
    if (!d->initGl()) return nullptr;
    log("GL: render device on %s", d->renderer().c_str());
    return d;
}

bool Gles2RenderDevice::initGl() {
    // Runs both for a new device and from invalidateState(), so it must not assume that any
    // earlier GL object still exists. The program, buffers and white texture come first because
    // resetGlState() uses them.
    drainGlErrors();
    if (!program_.build()) return false;
    GLuint names[2] = {0, 0};
    glGenBuffers(2, names);
    vertexBuffer_ = names[0];
    indexBuffer_ = names[1];
    Texture white;
    // The format stays at its RGBA default, so the single texel is 4 bytes and uploads correctly
    // even though the unpack alignment has not been set yet.
    white.width = white.height = 1;
    white.linear = false;
    whiteTexture_ = makeGlTexture(white, kWhite);
    if (!whiteTexture_ || !vertexBuffer_ || !indexBuffer_) {
        logError("GL: the device's buffers cannot be made");
        return false;
    }
    resetGlState();
    return true;
}

void Gles2RenderDevice::resetGlState() {
    // Sets everything that drawing relies on but applyState() does not manage. It also serves
    // restoreGlState(), after other code has used the context, so nothing here is skipped on the
    // strength of cached values.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);  // dithering would make pixel values inexact
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    program_.use();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(Gles2Program::kPosition);
    glEnableVertexAttribArray(Gles2Program::kTexCoord);
    glEnableVertexAttribArray(Gles2Program::kColour);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // These pointers refer to the start of the vertex buffer; flush() moves them to each batch's
    // first vertex before drawing. Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(Gles2Program::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(Gles2Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(Gles2Program::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // Makes the next applyState() send blend, mask and projection whatever the cached copies say,
    // while the zeroed boundTexture_ forces the next texture to be bound again.
    stateKnown_ = false;
    boundTexture_ = 0;
    bindTarget(currentTarget_);
}

Gles2RenderDevice::~Gles2RenderDevice() {
    // Draws still pending are dropped, not sent. GL ignores the name 0 in these delete calls, so a
    // device whose initGl() stopped halfway can be destroyed too.
    for (auto& [handle, target] : targets_) {
        GLuint fbo = target.framebuffer;
        glDeleteFramebuffers(1, &fbo);
    }
    for (auto& [handle, texture] : textures_) {
        GLuint name = texture.name;
        glDeleteTextures(1, &name);
    }
    // The order matters: the first name is a texture and the next two are buffers, which lets one
    // glDeleteBuffers() call start at names[1].
    GLuint names[3] = {whiteTexture_, vertexBuffer_, indexBuffer_};
    glDeleteTextures(1, &names[0]);
    glDeleteBuffers(2, &names[1]);
}

void Gles2RenderDevice::setFrameFramebuffer(std::uint32_t framebuffer) {
    if (framebuffer == frameFramebuffer_) return;
    // Pending draws were meant for the old framebuffer, so they go out before the name changes.
    // With a render target current, nothing pending belongs to the frame, and the new name is
    // picked up by the next bindTarget(0).
    if (currentTarget_ == 0) flush();
    frameFramebuffer_ = framebuffer;
    if (currentTarget_ == 0) bindTarget(0);
}

std::string Gles2RenderDevice::renderer() const {
    const GLubyte* s = glGetString(GL_RENDERER);
    // Constructing a std::string from a null pointer is undefined, so a null result becomes an
    // empty string.
    return s ? reinterpret_cast<const char*>(s) : "";
}

bool Gles2RenderDevice::textureSize(TextureHandle texture, int& width, int& height) const {
    // For an unknown handle, width and height are left untouched.
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

// --- Textures ---------------------------------------------------------------

std::uint32_t Gles2RenderDevice::makeGlTexture(const Texture& t, const void* rgba) {
    // Older errors are discarded so that the glGetError() below reports on this texture alone.
    drainGlErrors();
    GLuint name = 0;
    glGenTextures(1, &name);
    // Binds directly instead of through bindTexture(), so creation does not count in textureBinds.
    // Pending draws need no flush here, as each one binds its own texture when it is replayed;
    // boundTexture_ just has to be brought up to date below.
    glBindTexture(GL_TEXTURE_2D, name);
    setFilter(t.linear);
    // Sizes that are not powers of two need clamping in ES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = glFormat(t.format);
    if (rgba && t.format == PixelFormat::RGB888) {
        const std::vector<std::uint8_t> rgb = toRgb(rgba, t.width, t.height);
        glTexImage2D(GL_TEXTURE_2D, 0, format, t.width, t.height, 0, format, GL_UNSIGNED_BYTE, rgb.data());
    } else {
        // With null pixels GL only reserves storage and the contents stay undefined, which is how
        // invalidateState() remakes textures.
        glTexImage2D(GL_TEXTURE_2D, 0, format, t.width, t.height, 0, format, GL_UNSIGNED_BYTE, rgba);
    }
    const GLenum error = glGetError();
    boundTexture_ = name;
    if (error != GL_NO_ERROR) {
        logError("GL: no %dx%d texture (%s)", t.width, t.height, glErrorName(error));
        glDeleteTextures(1, &name);
        boundTexture_ = 0;
        return 0;
    }
    return name;
}

TextureHandle Gles2RenderDevice::createTexture(int width, int height, PixelFormat format, const void* pixels) {
    if (width <= 0 || height <= 0) {
        logError("GL: a texture of %dx%d cannot be made", width, height);
        return 0;
    }
    Texture t;
    t.width = width;
    t.height = height;
    t.format = format;
    // A handle is taken only after GL has accepted the texture, so a failed creation leaves
    // neither a map entry nor a used-up handle.
    t.name = makeGlTexture(t, pixels);
    if (!t.name) return 0;
    const TextureHandle handle = nextTexture_++;
    textures_[handle] = t;
    stats_.liveTextures = textures_.size();
    return handle;
}

void Gles2RenderDevice::updateTexture(TextureHandle texture, int x, int y, int width, int height,
                                      const void* pixels) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !pixels) {
        logWarning("GL: update of unknown texture %u ignored", texture);
        return;
    }
    const Texture& t = it->second;
    // The rectangle may touch the edges: in a 64 pixel wide texture, x = 60 with width 4 passes
    // and width 5 is refused.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height) {
        logWarning("GL: update %d,%d %dx%d lies outside the %dx%d texture %u", x, y, width, height, t.width,
                   t.height, texture);
        return;
    }
    // Draws already made must still see the old pixels.
    flush();
    bindTexture(t.name);
    const GLenum format = glFormat(t.format);
    if (t.format == PixelFormat::RGB888) {
        const std::vector<std::uint8_t> rgb = toRgb(pixels, width, height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, format, GL_UNSIGNED_BYTE, rgb.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, format, GL_UNSIGNED_BYTE, pixels);
    }
}

void Gles2RenderDevice::destroyTexture(TextureHandle texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    flush();  // pending draws may still use it
    GLuint name = it->second.name;
    if (boundTexture_ == name) boundTexture_ = 0;  // GL unbinds a deleted texture
    glDeleteTextures(1, &name);
    textures_.erase(it);
    stats_.liveTextures = textures_.size();
}

void Gles2RenderDevice::setTextureFilter(TextureHandle texture, bool linear) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.linear == linear) return;
    // The filter belongs to the texture, not to a draw, so pending draws must be issued while the
    // old one still applies. The same filter again returns above without costing a flush.
    flush();
    it->second.linear = linear;
    bindTexture(it->second.name);
    setFilter(linear);
}

void Gles2RenderDevice::bindTexture(std::uint32_t name) {
    // Compares with the cached name, so the cache must follow every bind or delete made elsewhere.
    // Only binds that really reach GL are counted.
    if (boundTexture_ == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
    ++stats_.textureBinds;
}

// --- Render targets -----------------------------------------------------------

std::uint32_t Gles2RenderDevice::makeGlFramebuffer(std::uint32_t colourTexture) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("GL: render target framebuffer incomplete (0x%x)", status);
        glDeleteFramebuffers(1, &fbo);
        fbo = 0;
    }
    // Building the framebuffer changed the binding, so the current target is put back whether or
    // not it succeeded.
    bindTarget(currentTarget_);
    return fbo;
}

RenderTargetHandle Gles2RenderDevice::createRenderTarget(TextureHandle colour, int width, int height) {
    auto it = textures_.find(colour);
    if (it == textures_.end()) {
        logError("GL: a render target needs a live colour texture (got %u)", colour);
        return 0;
    }
    // The target may be smaller than its texture: 100x60 in a 128x64 texture is fine, and
    // bindTarget() then limits the viewport to 100x60.
    if (width <= 0 || height <= 0 || width > it->second.width || height > it->second.height) {
        logError("GL: render target %dx%d does not fit its %dx%d texture", width, height, it->second.width,
                 it->second.height);
        return 0;
    }
    flush();
    Target t;
    t.colour = colour;
    t.width = width;
    t.height = height;
    t.framebuffer = makeGlFramebuffer(it->second.name);
    if (!t.framebuffer) return 0;
    const RenderTargetHandle handle = nextTarget_++;
    targets_[handle] = t;
    stats_.liveRenderTargets = targets_.size();
    return handle;
}

void Gles2RenderDevice::destroyRenderTarget(RenderTargetHandle target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Only the current target can have pending draws, because setRenderTarget() flushes before
    // each switch. They are sent while its framebuffer still exists, then drawing falls back to
    // the frame.
    if (currentTarget_ == target) {
        flush();
        currentTarget_ = 0;
        bindTarget(0);
    }
    GLuint fbo = it->second.framebuffer;
    glDeleteFramebuffers(1, &fbo);
    targets_.erase(it);
    stats_.liveRenderTargets = targets_.size();
}

void Gles2RenderDevice::bindTarget(RenderTargetHandle target) {
    // Changes only GL's binding and viewport; currentTarget_ is the caller's to set. Any handle
    // other than 0 must be live, since at() throws for an unknown one.
    if (target == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, frameFramebuffer_);
        glViewport(0, 0, frameWidth_, frameHeight_);
        return;
    }
    const Target& t = targets_.at(target);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
}

void Gles2RenderDevice::setRenderTarget(RenderTargetHandle target) {
    if (target != 0 && !targets_.count(target)) {
        logWarning("GL: unknown render target %u; drawing stays where it was", target);
        return;
    }
    if (target == currentTarget_) return;
    // Must run before currentTarget_ changes, because the pending draws go to whichever
    // framebuffer is bound at this moment.
    flush();
    currentTarget_ = target;
    bindTarget(target);
    ++stats_.targetSwitches;
}

// --- Drawing ------------------------------------------------------------------

void Gles2RenderDevice::clear(const Color4F& colour) {
    flush();
    // glClear() obeys the colour mask, so a mask left by the last draw would keep some channels
    // from being cleared. The cached mask is put back afterwards; when the state is unknown, the
    // next applyState() sends one anyway.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (stateKnown_) glColorMask(mask_.r, mask_.g, mask_.b, mask_.a);
}

void Gles2RenderDevice::draw(const DrawCall& call) {
    if (call.vertexCount == 0) return;
    // A copy, so that an unknown texture can be replaced by 0. This happens before the batch test,
    // which lets the call merge with neighbouring untextured draws.
    DrawCall c = call;
    if (c.texture != 0 && !textures_.count(c.texture)) {
        logWarning("GL: draw with unknown texture %u; drawn untextured", c.texture);
        c.texture = 0;
    }
    if (fillCounting_) {
        const bool frame = currentTarget_ == 0;
        const Target* t = frame ? nullptr : &targets_.at(currentTarget_);
        stats_.shadedPixels += shadedPixels(c, frame ? frameWidth_ : t->width, frame ? frameHeight_ : t->height);
    }
    // Closing the batch only moves it to the pending list and sends nothing to GL. The batch is
    // then empty, so append() can start a new one with this call's state.
    if (!batch_.accepts(c)) closeBatch();
    if (!batch_.append(c)) {
        logWarning("GL: draw call of %zu vertices and %zu indices dropped (an index is out of range)",
                   c.vertexCount, c.indexCount);
    }
}

void Gles2RenderDevice::applyState(const PendingDraw& draw) {
    std::uint32_t name = whiteTexture_;
    auto texture = textures_.find(draw.texture);
    if (draw.texture != 0 && texture != textures_.end()) name = texture->second.name;
    bindTexture(name);
    if (!stateKnown_ || !(draw.blend == blend_)) {
        // (one, zero) writes the source as it is: the same pixels with the
        // blending stage off, which is cheaper on every GPU and on llvmpipe.
        const bool replaces = draw.blend == BlendFunc::opaque();
        // The blend stage is switched only when the draw crosses between replacing and blending.
        // Going from one blending function to another changes just the factors; coming back from
        // opaque enables the stage and sends the factors again.
        if (!stateKnown_ || replaces != (blend_ == BlendFunc::opaque())) {
            if (replaces) glDisable(GL_BLEND);
            else glEnable(GL_BLEND);
        }
        if (!replaces) glBlendFunc(draw.blend.src, draw.blend.dst);
        blend_ = draw.blend;
    }
    if (!stateKnown_ || !(draw.mask == mask_)) {
        glColorMask(draw.mask.r, draw.mask.g, draw.mask.b, draw.mask.a);
        mask_ = draw.mask;
    }
    // A bytewise comparison: 0.0 and -0.0 count as different, which costs one extra uniform upload
    // and nothing else.
    if (!stateKnown_ || std::memcmp(draw.projection.m, projection_.m, sizeof projection_.m) != 0) {
        program_.setProjection(draw.projection);
        projection_ = draw.projection;
    }
    // Set last, since each of the checks above needs the old value to know whether its cached copy
    // can be relied on.
    stateKnown_ = true;
}

void Gles2RenderDevice::closeBatch() {
    if (batch_.empty()) return;
    PendingDraw draw;
    draw.texture = batch_.texture();
    draw.blend = batch_.blend();
    draw.mask = batch_.mask();
    draw.projection = batch_.projection();
    // Offsets are taken before the data is appended. If a batch of 4 vertices and 6 indices comes
    // first, the next one gets firstVertex 4 and firstIndex 6, while its own indices still count
    // from 0.
    draw.firstVertex = frameVertices_.size();
    draw.firstIndex = frameIndices_.size();
    draw.indexCount = batch_.indices().size();
    frameVertices_.insert(frameVertices_.end(), batch_.vertices().begin(), batch_.vertices().end());
    frameIndices_.insert(frameIndices_.end(), batch_.indices().begin(), batch_.indices().end());
    pending_.push_back(draw);
    batch_.clear();
}

void Gles2RenderDevice::flush() {
    closeBatch();
    if (pending_.empty()) return;
    // Orphaning: the driver hands out fresh storage instead of waiting for
    // draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameVertices_.size() * sizeof(Vertex)),
                 frameVertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(frameIndices_.size() * sizeof(std::uint16_t)),
                 frameIndices_.data(), GL_STREAM_DRAW);
    ++stats_.bufferUploads;
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // No batch starts at this value, so the first draw of each flush always sets the attribute
    // pointers.
    std::size_t boundBase = static_cast<std::size_t>(-1);
    for (const PendingDraw& draw : pending_) {
        applyState(draw);
        // Indices are 16-bit and count from the batch's first vertex, so each
        // batch points the attributes at its own part of the buffer.
        if (draw.firstVertex != boundBase) {
            const std::size_t base = draw.firstVertex * sizeof(Vertex);
            glVertexAttribPointer(Gles2Program::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
            glVertexAttribPointer(Gles2Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
            glVertexAttribPointer(Gles2Program::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
            boundBase = draw.firstVertex;
        }
        // The last argument is a byte offset into the bound index buffer: firstIndex 6 becomes 12,
        // at two bytes per index.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(draw.firstIndex * sizeof(std::uint16_t)));
        ++stats_.drawCalls;
        ++stats_.totalDrawCalls;
    }
    stats_.vertices += frameVertices_.size();
    // clear() keeps the vectors' capacity, so later flushes can reuse the memory.
    pending_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
}

bool Gles2RenderDevice::readPixels(int x, int y, int width, int height, std::uint8_t* rgbaOut) {
    // Reads from the current target, so the bounds are that target's size and not always the
    // frame's. A refused read leaves rgbaOut untouched; an accepted one fills width * height * 4
    // bytes.
    int targetWidth = frameWidth_, targetHeight = frameHeight_;
    if (currentTarget_ != 0) {
        targetWidth = targets_.at(currentTarget_).width;
        targetHeight = targets_.at(currentTarget_).height;
    }
    if (!rgbaOut || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > targetWidth ||
        y + height > targetHeight) {
        logWarning("GL: pixels %d,%d %dx%d lie outside the %dx%d target", x, y, width, height, targetWidth,
                   targetHeight);
        return false;
    }
    flush();
    drainGlErrors();
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        logError("GL: reading pixels failed (%s)", glErrorName(error));
        return false;
    }
    return true;
}

void Gles2RenderDevice::beginFrame(int frameWidth, int frameHeight) {
    // Leftover draws go to the target they were made for, and before the counters are zeroed, so
    // they do not show up in the new frame's numbers. The totals and live counts carry on.
    flush();
    stats_.drawCalls = 0;
    stats_.vertices = 0;
    stats_.targetSwitches = 0;
    stats_.textureBinds = 0;
    stats_.bufferUploads = 0;
    stats_.shadedPixels = 0;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    currentTarget_ = 0;
    bindTarget(0);
}

void Gles2RenderDevice::endFrame() {
    flush();
    ++stats_.frames;
    // With an interval of 3, the first two frames return here and the third resets the count and
    // looks for errors.
    if (++framesUnchecked_ < errorCheckInterval_) return;
    framesUnchecked_ = 0;
    logGlErrors(errorCheckInterval_ == 1 ? "frame" : "last frames");
}

void Gles2RenderDevice::logGlErrors(const char* where) {
    // Several errors can be waiting, one per call; the limit keeps a context that reports errors
    // endlessly from flooding the log.
    for (int i = 0; i < 8; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        logError("GL: %s after the %s", glErrorName(e), where);
    }
}

void Gles2RenderDevice::invalidateState() {
    // The old context took every GL object with it; its names mean nothing now.
    batch_.clear();
    // Pending draws are thrown away instead of flushed, as they could only be sent through buffers
    // that no longer exist.
    pending_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    const RenderTargetHandle current = currentTarget_;
    currentTarget_ = 0;  // nothing may bind a stale framebuffer name meanwhile
    program_.abandon();
    whiteTexture_ = vertexBuffer_ = indexBuffer_ = 0;
    boundTexture_ = 0;
    stateKnown_ = false;
    if (!initGl()) {
        logError("GL: the device could not be rebuilt on the new context");
        return;
    }
    // Textures come before targets, because each framebuffer is attached to its colour texture's
    // new name. Handles stay the same, so callers' references remain usable.
    for (auto& [handle, texture] : textures_) texture.name = makeGlTexture(texture, nullptr);
    for (auto& [handle, target] : targets_) {
        auto colour = textures_.find(target.colour);
        target.framebuffer = colour == textures_.end() ? 0 : makeGlFramebuffer(colour->second.name);
    }
    // Restored only now that the framebuffers have new names; binding it earlier would have used a
    // stale one.
    currentTarget_ = current;
    bindTarget(current);
}

}  // namespace engine
