// Sprites: textured quads with tint, flips and blend function.
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "io/prepared_picture.h"

namespace engine {

Color4B premultipliedColor(Color3B color, std::uint8_t opacity) {
    auto scale = [opacity](std::uint8_t c) {
        // Adding 127 before dividing by 255 rounds to the nearest value. Colour 200 at opacity 128
        // gives 25727 / 255, so 100; full colour at full opacity stays 255.
        return static_cast<std::uint8_t>((static_cast<unsigned>(c) * opacity + 127) / 255);
    };
    return Color4B{scale(color.r), scale(color.g), scale(color.b), opacity};
}

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    // If no texture comes back, the caller still gets a sprite, just an empty one that draws
    // nothing.
    if (Texture2D* texture = TextureCache::shared().addImage(file)) {
        const Size size = texture->contentSize();
        s->initWithTexture(texture, Rect(0, 0, size.width, size.height));
    }
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* s = create();
    if (texture) {
        const Size size = texture->contentSize();
        s->initWithTexture(texture, Rect(0, 0, size.width, size.height));
    }
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* s = create();
    if (texture) s->initWithTexture(texture, rect);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    if (frame) s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    // A missing frame is logged and yields an empty sprite, not null.
    if (!frame) logError("sprite: no sprite frame named \"%s\"", name.c_str());
    return createWithSpriteFrame(frame);
}

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    // Retain before release, so passing the texture already held cannot destroy it.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    setTextureRect(rect);
    return texture_ != nullptr;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // A sprite that already shows something keeps its rectangle when the texture is swapped; only
    // an empty one takes the new texture's full size.
    const bool hadPicture = texture_ != nullptr || rect_.size.width > 0 || rect_.size.height > 0;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    if (!hadPicture && texture_) {
        const Size size = texture_->contentSize();
        setTextureRect(Rect(0, 0, size.width, size.height));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    // The content size follows the rectangle, so a size set by hand earlier is overwritten.
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    Texture2D* texture = frame->texture();
    if (texture != texture_) {
        if (texture) texture->retain();
        if (texture_) texture_->release();
        texture_ = texture;
    }
    // Set even when the texture is unchanged, since several frames can be parts of one texture.
    setTextureRect(frame->rect());
}

// Builds a new frame on each call, so compare frames with isFrameDisplayed, which looks at texture
// and rectangle, and not by pointer.
SpriteFrame* Sprite::displayFrame() const { return SpriteFrame::create(texture_, rect_); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->texture() == texture_ && frame->rect() == rect_;
}

namespace {

// Linear filtering reads the two texels nearest a sample point on each axis,
// so a sample more than half a texel outside the shown pixels reads only
// transparent ones, whatever the scale or turn (no mipmaps).
constexpr float kFilterReach = 0.5f;
constexpr float kWholeKeptPart = std::numeric_limits<float>::infinity();

// A fully transparent source leaves the target as it is under this blend, so
// pixels that can only read transparent texels need not be drawn.
bool clearSourceKeepsTarget(BlendFunc blend) {
    return blend.dst == blend::kOne || blend.dst == blend::kOneMinusSrcAlpha || blend.dst == blend::kOneMinusSrcColor;
}

// Bands are drawn instead of the box when they cover at most this part of it.
constexpr float kWorthwhileBands = 0.9f;

// No turn, skew or perspective: rows of the picture stay rows of pixels, so
// two bands meeting on a row meet on the same line of the frame.
bool upright(const Mat4& m) {
    return m.m[1] == 0 && m.m[4] == 0 && m.m[2] == 0 && m.m[6] == 0 && m.m[3] == 0 && m.m[7] == 0;
}

bool nearlyWhole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }
bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// True when the quad lands on the frame one texel to one pixel, on whole
// pixels (turned by quarter turns at most): every pixel centre then samples a
// texel centre, so the transparent texels round what shows read as nothing.
// Checking all four corners also rules out a perspective eye.
bool onWholePixels(const Renderer& renderer, const Mat4& modelView, const Sprite::PictureQuad& q) {
    const float texelsWide = q.right - q.left, texelsHigh = q.top - q.bottom;
    float x[4] = {q.left, q.right, q.left, q.right}, y[4] = {q.bottom, q.bottom, q.top, q.top};
    for (int i = 0; i < 4; ++i) {
        if (!renderer.framePixel(modelView, x[i], y[i]) || !nearlyWhole(x[i]) || !nearlyWhole(y[i])) return false;
        if (i == 1) {  // the bottom edge is texelsWide pixels along an axis
            const float dx = std::fabs(x[1] - x[0]), dy = std::fabs(y[1] - y[0]);
            if (!((near(dx, texelsWide) && near(dy, 0)) || (near(dx, 0) && near(dy, texelsWide)))) return false;
        }
    }
    // The left edge is texelsHigh pixels across the bottom one, and the top
    // edge parallels the bottom one.
    const float lx = x[2] - x[0], ly = y[2] - y[0];
    const bool square =
        near(std::fabs(lx) + std::fabs(ly), texelsHigh) && near(lx * (x[1] - x[0]) + ly * (y[1] - y[0]), 0);
    return square && near(x[3] - x[2], x[1] - x[0]) && near(y[3] - y[2], y[1] - y[0]);
}

}  // namespace

bool Sprite::shownBox(float reach, Rect& box) const {
    const Rect& kept = texture_->keptRect();
    const Rect& shown = texture_->shownRect();
    if (std::isfinite(reach) && (shown.size.width <= 0 || shown.size.height <= 0)) return false;
    const float x0 = std::max({rect_.minX(), kept.minX(), shown.minX() - reach});
    const float x1 = std::min({rect_.maxX(), kept.maxX(), shown.maxX() + reach});
    const float y0 = std::max({rect_.minY(), kept.minY(), shown.minY() - reach});
    const float y1 = std::min({rect_.maxY(), kept.maxY(), shown.maxY() + reach});
    if (x1 <= x0 || y1 <= y0 || rect_.size.width <= 0 || rect_.size.height <= 0) return false;
    box = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

Sprite::PictureQuad Sprite::quadOver(const Rect& box) const {
    const float w = contentSize_.width, h = contentSize_.height;
    const float x0 = box.minX(), x1 = box.maxX(), y0 = box.minY(), y1 = box.maxY();
    const float kx = w / rect_.size.width, ky = h / rect_.size.height;
    // Picture rows run downwards, node y upwards.
    float left = (x0 - rect_.minX()) * kx, right = (x1 - rect_.minX()) * kx;
    float top = h - (y0 - rect_.minY()) * ky, bottom = h - (y1 - rect_.minY()) * ky;
    float uLeft = texture_->deviceU(x0), uRight = texture_->deviceU(x1);
    float vTop = texture_->deviceV(y0), vBottom = texture_->deviceV(y1);
    if (flipX_) {
        std::swap(uLeft, uRight);
        const float l = w - right, r = w - left;
        left = l;
        right = r;
    }
    if (flipY_) {
        std::swap(vTop, vBottom);
        const float b = h - top, t = h - bottom;
        bottom = b;
        top = t;
    }
    return PictureQuad{left, bottom, right, top, uLeft, uRight, vBottom, vTop};
}

bool Sprite::pictureQuad(PictureQuad& q, float reach) const {
    q = PictureQuad{};
    q.right = contentSize_.width;
    q.top = contentSize_.height;
    if (!texture_ || texture_->pixelsWide() <= 0 || texture_->pixelsHigh() <= 0) {
        if (flipX_) std::swap(q.uLeft, q.uRight);
        if (flipY_) std::swap(q.vBottom, q.vTop);
        return true;
    }
    // The sprite's rectangle in picture pixels, cut to what the texture kept
    // and to as far as a draw can read from what shows.
    Rect box;
    if (!shownBox(reach, box)) return false;
    q = quadOver(box);
    return true;
}

bool Sprite::pictureQuad(PictureQuad& q) const { return pictureQuad(q, kFilterReach); }

void Sprite::quadCorners(Vertex (&corners)[4]) const {
    PictureQuad q;
    if (!pictureQuad(q)) q = PictureQuad{0, 0, 0, 0, 0, 0, 0, 0};
    cornersOf(q, corners);
}

void Sprite::cornersOf(const PictureQuad& q, Vertex (&corners)[4]) const {
    const Color4B c = premultipliedColor(color_, opacity_);
    corners[0] = Vertex{q.left, q.bottom, 0, q.uLeft, q.vBottom, c};
    corners[1] = Vertex{q.right, q.bottom, 0, q.uRight, q.vBottom, c};
    corners[2] = Vertex{q.left, q.top, 0, q.uLeft, q.vTop, c};
    corners[3] = Vertex{q.right, q.top, 0, q.uRight, q.vTop, c};
}

void Sprite::draw(Renderer& renderer, const Mat4& modelView) {
    if (!texture_ || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const TextureHandle handle = texture_->handle();
    if (handle == 0) return;  // stale: made for another device
    // An opaque picture at full alpha needs no blending, which costs the device less.
    const BlendFunc blend = opacity_ == 255 && texture_->isOpaque() ? blend_.forOpaqueSource() : blend_;
    PictureQuad q;
    if (!clearSourceKeepsTarget(blend_)) {
        if (!pictureQuad(q, kWholeKeptPart)) return;  // only trimmed-away margin is shown
    } else {
        // What can show: the shown pixels alone when texels land on whole
        // pixels, else as far out as filtering reaches; in bands where the
        // picture has them and the sprite is drawn upright.
        // (Node units are texels unless the rectangle is drawn stretched.)
        if (!pictureQuad(q, 0)) return;
        const bool texelPerUnit = rect_.size.width == contentSize_.width && rect_.size.height == contentSize_.height;
        const float reach = texelPerUnit && onWholePixels(renderer, modelView, q) ? 0 : kFilterReach;
        if (!texture_->shownBands().empty() && upright(modelView) && upright(renderer.projection()) &&
            drawBands(renderer, modelView, handle, blend, reach))
            return;
        if (reach != 0) pictureQuad(q, reach);
    }
    Vertex corners[4];
    cornersOf(q, corners);
    renderer.drawQuad(modelView, handle, blend, corners);
}

bool Sprite::drawBands(Renderer& renderer, const Mat4& modelView, TextureHandle texture, BlendFunc blend,
                       float reach) const {
    Rect box;
    if (!shownBox(reach, box)) return false;
    const std::vector<Rect>& bands = texture_->shownBands();
    // The outer bands reach as far as the box; the inner edges between two
    // bands lie on whole rows, the same on both sides.
    Rect parts[kMostBands];
    std::size_t count = 0;
    float area = 0;
    for (std::size_t i = 0; i < bands.size() && count < kMostBands; ++i) {
        const Rect& band = bands[i];
        const float x0 = std::max(box.minX(), band.minX() - reach), x1 = std::min(box.maxX(), band.maxX() + reach);
        const float y0 = i == 0 ? box.minY() : std::max(box.minY(), band.minY());
        const float y1 = i + 1 == bands.size() ? box.maxY() : std::min(box.maxY(), band.maxY());
        if (x1 <= x0 || y1 <= y0) continue;
        parts[count++] = Rect(x0, y0, x1 - x0, y1 - y0);
        area += (x1 - x0) * (y1 - y0);
    }
    // Each band costs the device two triangles: worth it only where the
    // bands save a good part of the box.
    if (count > 0 && area > kWorthwhileBands * box.size.width * box.size.height) return false;
    const Color4B colour = premultipliedColor(color_, opacity_);
    Vertex vertices[kMostBands * 4];
    std::uint16_t indices[kMostBands * 6];
    for (std::size_t i = 0; i < count; ++i) {
        Vertex corners[4];
        cornersOf(quadOver(parts[i]), corners);
        const auto base = static_cast<std::uint16_t>(i * 4);
        const std::uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        for (int k = 0; k < 4; ++k) {
            vertices[i * 4 + k] = corners[k];
            vertices[i * 4 + k].color = colour;
        }
        for (int k = 0; k < 6; ++k) indices[i * 6 + k] = static_cast<std::uint16_t>(base + quad[k]);
    }
    if (count > 0) renderer.drawTriangles(modelView, texture, blend, vertices, count * 4, indices, count * 6);
    return true;
}

}  // namespace engine
