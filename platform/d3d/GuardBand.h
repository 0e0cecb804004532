// Clipping triangles that reach beyond the guard band, so that the rasterizer's fixed-point
// arithmetic only ever sees positions it can hold exactly.
#pragma once

#include "platform/d3d/RasterTypes.h"

namespace platform::d3d {

// A triangle clipped to four planes has at most seven corners.
constexpr int kMaxClippedVertices = 7;

// Clips the triangle (finite positions) to |x|, |y| <= kGuardBand; attributes are interpolated
// along the cut edges. Returns the number of corners written to `out` (0 when nothing is left,
// else 3 or more, in the triangle's winding).
int ClipToGuardBand(const RasterVertex (&triangle)[3], RasterVertex (&out)[kMaxClippedVertices]);

}  // namespace platform::d3d
