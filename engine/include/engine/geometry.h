// Points, sizes, rectangles, 2D affine transforms and 4x4 matrices.
//
// Scene space: y up, origin bottom-left, units are design points. Angles given
// to the node tree are degrees, positive clockwise.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }

    // Edges included.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // True when the rectangles overlap or touch.
    bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Cuts the segment from..to down to its part inside box (edges included),
// for strokes that stamp along a move: false when no part of it is inside or
// a point is not a number. A segment wholly inside stays exactly as it was.
bool clipSegment(const Rect& box, Vec2& from, Vec2& to);

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounds of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this after other: result(p) = this(other(p)).
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform inverse() const;
    AffineTransform translated(float x, float y) const;
    AffineTransform scaled(float sx, float sy) const;
    // Counter-clockwise radians in the math sense (callers convert the node tree's
    // clockwise degrees).
    AffineTransform rotated(float radians) const;
};

// Column-major 4x4 matrix (m[column * 4 + row]), as GL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 fromAffine(const AffineTransform& t, float z = 0.0f);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ,
                       float upX, float upY, float upZ);
    static Mat4 translation(float x, float y, float z);

    Mat4 operator*(const Mat4& o) const;
    // Transforms the point (x, y, z, 1); w is returned through the last argument when given.
    void transformPoint(float& x, float& y, float& z, float* w = nullptr) const;
};

}  // namespace engine
