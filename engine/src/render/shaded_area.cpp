// Clipped triangle areas for the fill statistic.
#include "engine/shaded_area.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// Estimates how many pixels a draw call shades by adding up the areas of its triangles inside the
// target. shadedPixels projects each triangle to pixel coordinates, and clippedTriangleArea cuts
// it against the four target edges with clipEdge before polygonArea measures what is left.
// Overlapping triangles are each counted in full, so the total can exceed the target's own area.
struct Point {
    float x, y;
};

// One Sutherland-Hodgman pass: keeps the part of the polygon where inside(p) holds.
template <typename Inside, typename Cross>
int clipEdge(const Point* in, int n, Point* out, Inside inside, Cross cross) {
    // An edge that crosses the border adds the crossing point, after its start if that is inside.
    // A convex polygon gains at most one corner per pass, so a triangle has at most 7 after four
    // passes, within the 9 the arrays hold.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point a = in[i], b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) out[m++] = cross(a, b);
    }
    return m;
}

// Shoelace formula: (0,0), (4,0), (0,3) sum to 12, giving 6. The absolute value makes the winding
// irrelevant.
double polygonArea(const Point* p, int n) {
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Point a = p[i], b = p[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

double clippedTriangleArea(Point a, Point b, Point c, float w, float h) {
    const bool inside = a.x >= 0 && a.x <= w && b.x >= 0 && b.x <= w && c.x >= 0 && c.x <= w && a.y >= 0 &&
                        a.y <= h && b.y >= 0 && b.y <= h && c.y >= 0 && c.y <= h;
    std::array<Point, 9> p{a, b, c}, q{};
    // A triangle wholly inside skips the four passes.
    if (inside) return polygonArea(p.data(), 3);
    auto atX = [](float x) {
        // The division cannot be by zero: clipEdge asks for a crossing only when one end is inside
        // and the other outside, so their x values differ.
        return [x](Point u, Point v) { return Point{x, u.y + (v.y - u.y) * (x - u.x) / (v.x - u.x)}; };
    };
    auto atY = [](float y) {
        return [y](Point u, Point v) { return Point{u.x + (v.x - u.x) * (y - u.y) / (v.y - u.y), y}; };
    };
    // p and q swap roles on each pass, and the result ends up in p. On a 10 x 10 target, (0,0),
    // (20,0), (0,20) with area 200 is cut down to the full square, 100.
    int n = clipEdge(p.data(), 3, q.data(), [](Point u) { return u.x >= 0; }, atX(0));
    n = clipEdge(q.data(), n, p.data(), [w](Point u) { return u.x <= w; }, atX(w));
    n = clipEdge(p.data(), n, q.data(), [](Point u) { return u.y >= 0; }, atY(0));
    n = clipEdge(q.data(), n, p.data(), [h](Point u) { return u.y <= h; }, atY(h));
    return n >= 3 ? polygonArea(p.data(), n) : 0.0;
}

}  // namespace

double shadedPixels(const DrawCall& call, int targetWidth, int targetHeight) {
    if (!call.vertices || !call.indices || targetWidth <= 0 || targetHeight <= 0) return 0;
    const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    auto toPixels = [&](std::uint16_t index, Point& out) {
        if (index >= call.vertexCount) return false;
        const Vertex& v = call.vertices[index];
        float x = v.x, y = v.y, z = v.z, clipW = 1;
        // Only the projection is applied, as the renderer has already put the model transform into
        // the vertices.
        call.projection.transformPoint(x, y, z, &clipW);
        if (!(clipW > 1e-6f)) return false;
        out = {(x / clipW + 1) * 0.5f * w, (y / clipW + 1) * 0.5f * h};
        return std::isfinite(out.x) && std::isfinite(out.y);
    };
    double total = 0;
    // Leftover indices that make no whole triangle are ignored. A triangle with an unusable corner
    // is skipped whole, not clipped.
    for (std::size_t i = 0; i + 2 < call.indexCount; i += 3) {
        Point a{}, b{}, c{};
        if (!toPixels(call.indices[i], a) || !toPixels(call.indices[i + 1], b) || !toPixels(call.indices[i + 2], c))
            continue;
        total += clippedTriangleArea(a, b, c, w, h);
    }
    return total;
}

}  // namespace engine
