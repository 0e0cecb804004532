// The fast path for screen-aligned quads: a four-vertex strip forming an axis-parallel
// rectangle is drawn as one rectangle with a texel column per target column and a texel row per
// target row, instead of as two triangles.
#pragma once

#include "platform/d3d/RasterTypes.h"

namespace platform::d3d {

// Draws the strip if it is such a quad: corners v1 and v4 opposite, every position inside the
// guard band, u following the columns and v the rows (equal along each side), and one colour
// pair for all four corners. The pixels and their values are exactly those the general path
// gives for the strip's two triangles, as both evaluate the same exact rational per pixel.
// Returns false, having drawn nothing, for any other strip.
bool TryDrawQuad(DrawContext& context, const RasterVertex (&strip)[4]);

}  // namespace platform::d3d
