// Pixels a draw call shades: the area of its triangles in the target's pixels,
// each clipped to the target. Counts overdraw, so the sum over a frame divided
// by the frame's area says how many full frames the GPU filled.
#pragma once

#include "engine/render_device.h"

namespace engine {

// Triangles behind the eye (w <= 0 at a corner) are left out: nothing the
// game draws reaches there.
double shadedPixels(const DrawCall& call, int targetWidth, int targetHeight);

}  // namespace engine
