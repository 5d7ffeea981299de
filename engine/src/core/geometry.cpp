// Affine and 4x4 matrix arithmetic, and segments clipped to rectangles.
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Returns false and leaves both ends untouched when the segment misses the box or a coordinate is
// not finite. With a box from 0 to 10 on both axes, (-5, 5) to (15, 5) gives t0 = 5/20 = 0.25 and
// t1 = 15/20 = 0.75, so the ends become (0, 5) and (10, 5).
bool clipSegment(const Rect& box, Vec2& from, Vec2& to) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return false;
    // Liang-Barsky: the part of from + t (to - from), t in [0, 1], inside the box.
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(from.x) - box.minX(), double(box.maxX()) - from.x, double(from.y) - box.minY(),
                         double(box.maxY()) - from.y};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // Also keeps the division below from seeing zero. A segment of zero length has p zero on
        // all four edges, so it becomes a point-in-box test.
        if (p[i] == 0) {
            if (q[i] < 0) return false;  // parallel to this edge and beyond it
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment crosses this edge inwards, which raises the start; a
        // positive one means it leaves, which lowers the end.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const Vec2 start = from;
    // An end already inside keeps its exact value instead of being recomputed with rounding.
    if (t1 < 1) to = Vec2(static_cast<float>(start.x + t1 * dx), static_cast<float>(start.y + t1 * dy));
    if (t0 > 0) from = Vec2(static_cast<float>(start.x + t0 * dx), static_cast<float>(start.y + t0 * dy));
    return true;
}

// The result is the upright box around the four moved corners, so a unit square turned by 45
// degrees comes back about 1.41 wide.
Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                       apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    // (this o other)(p) = this(other(p))
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get the identity and no sign of
    // failure.
    if (det == 0.0f) return identity();
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// The shift happens before this transform, in its local units: scaled by 2 and then translated by
// 3 moves the origin by 6.
AffineTransform AffineTransform::translated(float x, float y) const {
    return concat(AffineTransform{1, 0, 0, 1, x, y});
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    return concat(AffineTransform{sx, 0, 0, sy, 0, 0});
}

// Positive angles turn the x axis towards the y axis: a quarter turn takes (1, 0) to (0, 1).
AffineTransform AffineTransform::rotated(float radians) const {
    const float s = std::sin(radians), co = std::cos(radians);
    return concat(AffineTransform{co, s, -s, co, 0, 0});
}

// Entries are stored by column, m[col * 4 + row]. Those not written here keep the default Mat4's
// values, which must be the identity's.
Mat4 Mat4::fromAffine(const AffineTransform& t, float z) {
    Mat4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    r.m[14] = z;
    return r;
}

// Maps l..r and b..t to -1..1, and z from -n to -f to -1..1. Opposite bounds must differ, or the
// divisions fail.
Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.m[0] = 2 / (r - l);
    o.m[5] = 2 / (t - b);
    o.m[10] = -2 / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
    // Dividing by 360 halves the angle and converts it to radians in one step.
    const float fy = 1.0f / std::tan(fovYDegrees * 3.14159265358979f / 360.0f);
    Mat4 p;
    p.m[0] = fy / aspect;
    p.m[5] = fy;
    p.m[10] = (f + n) / (n - f);
    // Makes w equal to -z, so the later divide by w shrinks distant points.
    p.m[11] = -1;
    p.m[14] = 2 * f * n / (n - f);
    p.m[15] = 0;
    return p;
}

Mat4 Mat4::lookAt(float ex, float ey, float ez, float cx, float cy, float cz, float ux, float uy, float uz) {
    float fx = cx - ex, fy = cy - ey, fz = cz - ez;
    float fl = std::sqrt(fx * fx + fy * fy + fz * fz);
    if (fl == 0) return identity();
    fx /= fl; fy /= fl; fz /= fl;
    // s = f x up
    float sx = fy * uz - fz * uy, sy = fz * ux - fx * uz, sz = fx * uy - fy * ux;
    float sl = std::sqrt(sx * sx + sy * sy + sz * sz);
    // The up vector is parallel to the view direction, so no sideways axis can be derived.
    if (sl == 0) return identity();
    sx /= sl; sy /= sl; sz /= sl;
    // u = s x f
    const float vx = sy * fz - sz * fy, vy = sz * fx - sx * fz, vz = sx * fy - sy * fx;
    Mat4 r;
    r.m[0] = sx; r.m[4] = sy; r.m[8] = sz;
    r.m[1] = vx; r.m[5] = vy; r.m[9] = vz;
    r.m[2] = -fx; r.m[6] = -fy; r.m[10] = -fz;
    // The eye's position along each axis is subtracted, which puts the eye at the origin looking
    // down -z.
    r.m[12] = -(sx * ex + sy * ey + sz * ez);
    r.m[13] = -(vx * ex + vy * ey + vz * ez);
    r.m[14] = fx * ex + fy * ey + fz * ez;
    return r;
}

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

// The right-hand matrix acts on a point first, as in projection * view.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

// Overwrites the point in place without dividing by w; for a perspective matrix the caller must
// pass w and divide.
void Mat4::transformPoint(float& x, float& y, float& z, float* w) const {
    const float ix = x, iy = y, iz = z;
    x = m[0] * ix + m[4] * iy + m[8] * iz + m[12];
    y = m[1] * ix + m[5] * iy + m[9] * iz + m[13];
    z = m[2] * ix + m[6] * iy + m[10] * iz + m[14];
    if (w) *w = m[3] * ix + m[7] * iy + m[11] * iz + m[15];
}

}  // namespace engine
