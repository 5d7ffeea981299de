// 3D matrices for the effects that leave the screen plane: perspective over
// the current view, rotations about an axis, scales. Private to the engine.
#pragma once

#include "engine/geometry.h"

namespace engine {

// The projection with perspective added about the centre of what it shows: a
// point at z = 0 lands exactly where `projection` puts it, points with z > 0
// (towards the viewer) grow and points behind shrink, as seen from the same
// eye distance as the director's 3D projection. A projection that already has
// perspective is returned unchanged.
Mat4 perspectiveFor(const Mat4& projection);

// True when the matrix divides by depth (a perspective projection).
bool hasPerspective(const Mat4& m);

// Rotation by `degrees` about the axis (x, y, z) through the origin, counter-
// clockwise when the axis points at the viewer. The axis need not be unit length.
Mat4 rotationAbout(float x, float y, float z, float degrees);

Mat4 scaling(float sx, float sy, float sz = 1.0f);

// m applied about the point (x, y): translate(x, y) * m * translate(-x, -y).
Mat4 about(float x, float y, const Mat4& m);

}  // namespace engine
