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
    // Each edge the ray heads for offers a distance, and the smallest one is where it leaves
    // first. From (0.5, 0.5) at a quarter turn, dx is 1 and dy about 0, so t is 0.5 and the result
    // is (1, 0.5). Directions within 1e-6 of parallel to an edge skip it, which avoids dividing by
    // almost zero.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// A convex polygon cut to an axis-aligned rectangle (one pass per edge).
std::vector<Vec2> clipToRect(std::vector<Vec2> polygon, const Rect& r) {
    // Walks the outline once, keeping the points inside and adding a crossing wherever a side
    // passes the edge. The modulo closes the outline from the last point to the first, and the
    // order of the points is kept.
    auto clipEdge = [](const std::vector<Vec2>& in, auto inside, auto cross) {
        std::vector<Vec2> out;
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Vec2 a = in[i], b = in[(i + 1) % in.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            // A crossing is computed only when the two ends lie on different sides, so they differ
            // along the tested axis and atX or atY does not divide by zero.
            if (ia != ib) out.push_back(cross(a, b));
        }
        return out;
    };
    auto atX = [](Vec2 a, Vec2 b, float x) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
    auto atY = [](Vec2 a, Vec2 b, float y) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
    const float x0 = r.minX(), x1 = r.maxX(), y0 = r.minY(), y1 = r.maxY();
    polygon = clipEdge(polygon, [&](Vec2 p) { return p.x >= x0; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x0); });
    if (polygon.size() >= 3)
        polygon = clipEdge(polygon, [&](Vec2 p) { return p.x <= x1; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x1); });
    if (polygon.size() >= 3)
        polygon = clipEdge(polygon, [&](Vec2 p) { return p.y >= y0; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y0); });
    if (polygon.size() >= 3)
        polygon = clipEdge(polygon, [&](Vec2 p) { return p.y <= y1; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y1); });
    return polygon;
}

// Clockwise angle from straight up of p seen from c, in [0, 2 pi).
float clockwiseAngle(Vec2 c, Vec2 p) {
    // Passing x before y to atan2 measures from straight up and clockwise. A point directly to the
    // right gives a quarter turn; one directly to the left gives minus a quarter, which becomes
    // three quarters below.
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
    // The new sprite is retained before the old one is released. The timer owns one reference,
    // given back in the destructor.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    // The size is copied at this moment; draw works in fractions of the sprite's current size and
    // scales them to the timer's own.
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

// Gives the revealed part in fractions of the timer. A rate of 0 keeps the full length on that
// axis and a rate of 1 makes it follow the percentage. At 25% with rate 1, midpoint 0 gives 0 to
// 0.25 and midpoint 0.5 gives 0.375 to 0.625.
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

// Builds the outline as the centre, the point straight above it, the corners swept past, and the
// end of the sweep. At 25% from the middle, this is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5), which
// makes two triangles. At 0% the fan is empty.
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
        // Reversed, a corner is reached after the rest of the circle, so its angle is mirrored. An
        // angle of 0 stays 0 rather than becoming a full turn; the starting ray already covers
        // that direction.
        if (reverse_) a = a == 0 ? 0 : 2 * kPi - a;
        if (a > 0 && a < sweep) inside.emplace_back(a, k);
    }
    // The mirrored angles run the other way round, so the corners must be sorted before they can
    // form an outline.
    std::sort(inside.begin(), inside.end(), [](auto& l, auto& r) { return l.first < r.first; });
    for (auto& [a, k] : inside) fan.push_back(k);
    fan.push_back(rayToSquareEdge(c, reverse_ ? -sweep : sweep));
    return fan;
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& modelView) {
    if (!sprite_ || !sprite_->texture() || percentage_ <= 0) return;
    const TextureHandle handle = sprite_->texture()->handle();
    if (handle == 0) return;
    Sprite::PictureQuad pq;
    if (!sprite_->pictureQuad(pq)) return;
    const float w = contentSize_.width, h = contentSize_.height;
    const Size spriteSize = sprite_->contentSize();
    // These sizes are divisors just below, and the covered part tested next is a divisor in
    // vertexAt.
    if (spriteSize.width <= 0 || spriteSize.height <= 0) return;
    // The part of the timer the picture covers, in fractions of the timer.
    const float fx0 = pq.left / spriteSize.width, fx1 = pq.right / spriteSize.width;
    const float fy0 = pq.bottom / spriteSize.height, fy1 = pq.top / spriteSize.height;
    if (fx1 <= fx0 || fy1 <= fy0) return;
    const Color4B colour = premultipliedColor(sprite_->color(), sprite_->opacity());
    // Texture coordinates vary along one axis each (the picture is axis-aligned).
    auto vertexAt = [&](Vec2 f) {
        Vertex v;
        v.x = f.x * w;
        v.y = f.y * h;
        v.u = pq.uLeft + (pq.uRight - pq.uLeft) * (f.x - fx0) / (fx1 - fx0);
        v.v = pq.vBottom + (pq.vTop - pq.vBottom) * (f.y - fy0) / (fy1 - fy0);
        v.color = colour;
        return v;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    // The comparison is exact; a rounding error merely sends an untrimmed picture through the
    // clipping below, which shows the same area with more vertices.
    const bool whole = fx0 == 0 && fy0 == 0 && fx1 == 1 && fy1 == 1;
    std::vector<Vec2> triangles;  // in threes
    if (type_ == ProgressTimerType::Bar) {
        const Rect r = barRect();
        triangles = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()},
                     {r.minX(), r.maxY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}};
        if (whole) {  // the whole picture: one quad
            // Entries 3 and 4 repeat corners 2 and 1, so these four are the distinct corners, and
            // the indices rebuild both triangles from them.
            for (const Vec2& f : {triangles[0], triangles[1], triangles[2], triangles[5]}) vertices.push_back(vertexAt(f));
            indices = {0, 1, 2, 2, 1, 3};
        }
    } else {
        const std::vector<Vec2> fan = radialFan();
        if (whole) {  // the whole picture: one fan
            for (const Vec2& f : fan) vertices.push_back(vertexAt(f));
            // Written as i + 1 < size because size - 1 would wrap round to a huge number on an
            // empty fan.
            for (std::size_t i = 1; i + 1 < fan.size(); ++i)
                indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
        }
        for (std::size_t i = 1; i + 1 < fan.size(); ++i) triangles.insert(triangles.end(), {fan[0], fan[i], fan[i + 1]});
    }
    // A trimmed picture: each triangle cut to the covered part, so no texture
    // coordinate leaves the picture's own pixels.
    const Rect covered(fx0, fy0, fx1 - fx0, fy1 - fy0);
    for (std::size_t i = 0; !whole && i + 2 < triangles.size(); i += 3) {
        const std::vector<Vec2> piece = clipToRect({triangles[i], triangles[i + 1], triangles[i + 2]}, covered);
        // A triangle outside the covered part leaves fewer than three points and adds nothing.
        if (piece.size() < 3) continue;
        // Indices count from the start of the whole vertex list, so each piece is offset by what
        // came before it. A fan has at most 5 triangles and each cut piece at most 7 points, so 16
        // bits are ample.
        const auto base = static_cast<std::uint16_t>(vertices.size());
        for (const Vec2& f : piece) vertices.push_back(vertexAt(f));
        for (std::size_t k = 1; k + 1 < piece.size(); ++k)
            indices.insert(indices.end(), {base, static_cast<std::uint16_t>(base + k), static_cast<std::uint16_t>(base + k + 1)});
    }
    if (indices.empty()) return;
    renderer.drawTriangles(modelView, handle, sprite_->blendFunc(), vertices.data(), vertices.size(), indices.data(),
                           indices.size());
}

}  // namespace engine
