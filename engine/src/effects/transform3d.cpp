// Perspective, rotation and scale matrices.
#include "effects/transform3d.h"

#include <cmath>

namespace engine {
namespace {

// Eye distance as a share of the view height: a 60 degree vertical field of
// view, as the director's 3D projection uses.
constexpr float kEyeDistanceDivisor = 1.1566f;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

}  // namespace

bool hasPerspective(const Mat4& m) { return m.m[3] != 0 || m.m[7] != 0 || m.m[11] != 0 || m.m[15] != 1; }

Mat4 perspectiveFor(const Mat4& projection) {
    const Mat4& p = projection;
    if (hasPerspective(p) || p.m[0] == 0 || p.m[5] == 0) return p;
    // An orthographic projection maps x in [l, r] with m0 = 2 / (r - l) and
    // m12 = -(r + l) / (r - l): the centre is at -m12 / m0, the height 2 / m5.
    const float cx = -p.m[12] / p.m[0];
    const float cy = -p.m[13] / p.m[5];
    const float eye = std::fabs(2.0f / p.m[5]) / kEyeDistanceDivisor;
    // (x, y, z) -> (x - cx z / e, y - cy z / e, z, 1 - z / e): after the divide
    // by w the point is scaled about the centre by e / (e - z).
    Mat4 k;
    k.m[8] = -cx / eye;
    k.m[9] = -cy / eye;
    k.m[11] = -1.0f / eye;
    return p * k;
}

Mat4 rotationAbout(float x, float y, float z, float degrees) {
    const float length = std::sqrt(x * x + y * y + z * z);
    Mat4 r;
    if (length == 0) return r;
    x /= length;
    y /= length;
    z /= length;
    const float a = degrees * kDegreesToRadians;
    const float c = std::cos(a), s = std::sin(a), k = 1 - c;
    // Column-major: m[column * 4 + row].
    r.m[0] = c + x * x * k;
    r.m[1] = y * x * k + z * s;
    r.m[2] = z * x * k - y * s;
    r.m[4] = x * y * k - z * s;
    r.m[5] = c + y * y * k;
    r.m[6] = z * y * k + x * s;
    r.m[8] = x * z * k + y * s;
    r.m[9] = y * z * k - x * s;
    r.m[10] = c + z * z * k;
    return r;
}

Mat4 scaling(float sx, float sy, float sz) {
    Mat4 s;
    s.m[0] = sx;
    s.m[5] = sy;
    s.m[10] = sz;
    return s;
}

Mat4 about(float x, float y, const Mat4& m) { return Mat4::translation(x, y, 0) * m * Mat4::translation(-x, -y, 0); }

}  // namespace engine
