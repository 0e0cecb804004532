// Flexible vertex formats and vertex reading.
#include "platform/d3d/VertexInput.h"

namespace platform::d3d {
namespace {

// Copies the bytes out with memcpy, so a float may sit at any offset the caller's stride and
// layout give it, aligned or not.
float FloatAt(const BYTE* at) {
  float value;
  std::memcpy(&value, at, sizeof(value));
  return value;
}

// Splits a packed ARGB word into four attributes from index first on: alpha, red, green, blue,
// each 0 to 255; 0x80FF4000 gives 128, 255, 64 and 0.
void SetColour(RasterVertex& v, int first, DWORD argb) {
  v.attr[first] = argb >> 24;
  v.attr[first + 1] = (argb >> 16) & 0xFF;
  v.attr[first + 2] = (argb >> 8) & 0xFF;
  v.attr[first + 3] = argb & 0xFF;
}

}  // namespace

std::optional<VertexFormat> VertexFormatFor(DWORD fvf) {
  constexpr DWORD kKnown = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
  // Refuses a format without a pretransformed position, or with any bit outside the four known
  // ones.
  if (!(fvf & D3DFVF_XYZRHW) || (fvf & ~kKnown)) return std::nullopt;
  // Parts follow the 16-byte position in the order diffuse, specular, texture; XYZRHW | DIFFUSE |
  // TEX1 gives diffuse 16, texture 20, stride 28.
  VertexFormat format{16, -1, -1, -1};  // x, y, z, rhw
  if (fvf & D3DFVF_DIFFUSE) {
    format.diffuse = format.stride;
    format.stride += 4;
  }
  if (fvf & D3DFVF_SPECULAR) {
    format.specular = format.stride;
    format.stride += 4;
  }
  if (fvf & D3DFVF_TEX1) {
    format.texture = format.stride;
    format.stride += 8;
  }
  return format;
}

RasterVertex ReadVertex(const BYTE* vertices, const VertexFormat& format, DWORD index, int textureWidth,
                        int textureHeight) {
  // The offset is computed in size_t rather than in the 32-bit types of index and stride.
  const BYTE* at = vertices + static_cast<std::size_t>(index) * static_cast<std::size_t>(format.stride);
  RasterVertex v{};
  v.x = FloatAt(at);
  v.y = FloatAt(at + 4);
  // An absent diffuse is opaque white and an absent specular zero; texel attributes stay zero from
  // the value-initialised vertex.
  SetColour(v, kDiffuseA, format.diffuse >= 0 ? Load32(at + format.diffuse) : 0xFFFFFFFF);
  SetColour(v, kSpecularA, format.specular >= 0 ? Load32(at + format.specular) : 0);
  if (format.texture >= 0) {
    // Exact in double: a float times a side of at most 2^14.
    v.attr[kTexelS] = static_cast<double>(FloatAt(at + format.texture)) * textureWidth;
    v.attr[kTexelT] = static_cast<double>(FloatAt(at + format.texture + 4)) * textureHeight;
  }
  return v;
}

}  // namespace platform::d3d
