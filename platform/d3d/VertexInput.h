// The vertex layouts DrawPrimitive takes, and reading a caller's vertices into the
// rasterizer's form.
#pragma once

#include <optional>

#include "platform/d3d/RasterTypes.h"

namespace platform::d3d {

// Where the parts of one vertex lie, in bytes from its start.
struct VertexFormat {
  int stride;
  int diffuse;   // -1 when absent: white
  int specular;  // -1 when absent: black
  int texture;   // -1 when absent: u = v = 0
};

// The layout of a flexible vertex format: D3DFVF_XYZRHW with any of DIFFUSE, SPECULAR and TEX1;
// none for any other bit.
std::optional<VertexFormat> VertexFormatFor(DWORD fvf);

// Reads vertex `index` of the caller's array (no alignment assumed); u and v become texel
// coordinates of a texture of the given size.
RasterVertex ReadVertex(const BYTE* vertices, const VertexFormat& format, DWORD index, int textureWidth,
                        int textureHeight);

}  // namespace platform::d3d
