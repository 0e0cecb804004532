// The general path: one triangle of any shape, winding and position, rasterized with exact
// edge functions on a 1/256-pixel grid. Pixel centres lie on integer coordinates; a pixel on an
// edge belongs to the triangle only if that edge is a top or a left edge, so triangles sharing
// an edge never share a pixel and leave no gap.
#pragma once

#include "platform/d3d/RasterTypes.h"

namespace platform::d3d {

// Draws (a, b, c) into the context's target, clipped to it; clockwise on screen (y down) is the
// front, and the context's cull mode decides which side is dropped. Triangles with a position
// that is not finite are dropped.
void DrawTriangle(DrawContext& context, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);

// The exact edge-function rasterization of a snapped triangle with twice its area `area2` > 0.
void RasterizeTriangle(DrawContext& context, const SnappedVertex (&v)[3], std::int64_t area2);

// Twice the signed area of a snapped triangle: positive when it turns clockwise on screen.
inline std::int64_t DoubleArea(const SnappedVertex& a, const SnappedVertex& b, const SnappedVertex& c) {
  return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// True when the cull mode (D3DCULL_*) drops a triangle of this winding.
inline bool IsCulled(DWORD cullMode, bool clockwise) {
  return (cullMode == D3DCULL_CW && clockwise) || (cullMode == D3DCULL_CCW && !clockwise);
}

}  // namespace platform::d3d
