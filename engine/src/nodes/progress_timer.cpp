// Progress timer geometry: the revealed bar and the radial fan, drawn with
// the sprite's texture.
#include "engine/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Where the ray from c in direction d (clockwise angle from straight up)
// leaves the unit square.
Vec2 rayToSquareEdge(Vec2 c, float angle) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// Clockwise angle from straight up of p seen from c, in [0, 2 pi).
float clockwiseAngle(Vec2 c, Vec2 p) {
    float a = std::atan2(p.x - c.x, p.y - c.y);
    if (a < 0) a += 2 * kPi;
    return a;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = makeAutoreleased<ProgressTimer>();
    timer->setSprite(sprite);
    return timer;
}

ProgressTimer::ProgressTimer() { anchor_ = Vec2(0.5f, 0.5f); }

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->contentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

void ProgressTimer::setColor(Color3B color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

Rect ProgressTimer::barRect() const {
    const float p = percentage_ / 100.0f;
    auto span = [p](float mid, float rate, float& lo, float& hi) {
        const float length = (1 - rate) + rate * p;
        lo = mid * (1 - length);
        hi = lo + length;
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, barChangeRate_.x, x0, x1);
    span(midpoint_.y, barChangeRate_.y, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::vector<Vec2> ProgressTimer::radialFan() const {
    std::vector<Vec2> fan;
    const float p = percentage_ / 100.0f;
    if (p <= 0) return fan;
    const Vec2 c = midpoint_;
    const float sweep = 2 * kPi * p;
    fan.push_back(c);
    fan.push_back(rayToSquareEdge(c, 0));
    // Corners inside the sweep, in sweep order.
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    std::vector<std::pair<float, Vec2>> inside;
    for (const Vec2& k : corners) {
        float a = clockwiseAngle(c, k);
        if (reverse_) a = a == 0 ? 0 : 2 * kPi - a;
        if (a > 0 && a < sweep) inside.emplace_back(a, k);
    }
    std::sort(inside.begin(), inside.end(), [](auto& l, auto& r) { return l.first < r.first; });
    for (auto& [a, k] : inside) fan.push_back(k);
    fan.push_back(rayToSquareEdge(c, reverse_ ? -sweep : sweep));
    return fan;
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& modelView) {
    if (!sprite_ || !sprite_->texture() || percentage_ <= 0) return;
    const TextureHandle handle = sprite_->texture()->handle();
    if (handle == 0) return;
    Vertex q[4];
    sprite_->quadCorners(q);  // bottom-left, bottom-right, top-left, top-right
    const float w = contentSize_.width, h = contentSize_.height;
    // Texture coordinates vary along one axis each (the picture is axis-aligned).
    auto vertexAt = [&](Vec2 f) {
        Vertex v = q[0];
        v.x = f.x * w;
        v.y = f.y * h;
        v.u = q[0].u + (q[1].u - q[0].u) * f.x;
        v.v = q[0].v + (q[2].v - q[0].v) * f.y;
        return v;
    };
    if (type_ == ProgressTimerType::Bar) {
        const Rect r = barRect();
        const Vertex corners[4] = {vertexAt({r.minX(), r.minY()}), vertexAt({r.maxX(), r.minY()}),
                                   vertexAt({r.minX(), r.maxY()}), vertexAt({r.maxX(), r.maxY()})};
        renderer.drawQuad(modelView, handle, sprite_->blendFunc(), corners);
        return;
    }
    const std::vector<Vec2> fan = radialFan();
    if (fan.size() < 3) return;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (const Vec2& f : fan) vertices.push_back(vertexAt(f));
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<std::uint16_t>(i));
        indices.push_back(static_cast<std::uint16_t>(i + 1));
    }
    renderer.drawTriangles(modelView, handle, sprite_->blendFunc(), vertices.data(), vertices.size(), indices.data(),
                           indices.size());
}

}  // namespace engine
