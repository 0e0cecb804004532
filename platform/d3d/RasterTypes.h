// What the rasterizer works on: vertices in screen pixels with their attributes, the texture
// as it is sampled, and the fixed-point grid positions and attributes are snapped to.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/d3d/D3DTypes.h"
#include "platform/ddraw/PixelOps.h"

namespace platform::d3d {

class PixelPipeline;

// The attributes interpolated across a triangle: texel coordinates (u and v times the
// texture's size) and the diffuse and specular channels 0..255.
enum Attribute : int {
  kTexelS,
  kTexelT,
  kDiffuseA,
  kDiffuseR,
  kDiffuseG,
  kDiffuseB,
  kSpecularA,
  kSpecularR,
  kSpecularG,
  kSpecularB,
  kAttributeCount
};
constexpr int kFirstColour = kDiffuseA;

// A vertex on its way to the rasterizer.
struct RasterVertex {
  double x, y;
  double attr[kAttributeCount];
};

// Positions are snapped to 1/256 pixel. Vertices within the guard band (|x|, |y| <= 2^15, twice
// the largest surface) keep every edge function within 50 bits; triangles reaching beyond it are
// clipped to it first.
constexpr int kSubpixelBits = 8;
constexpr std::int64_t kSubpixelOne = std::int64_t{1} << kSubpixelBits;
constexpr double kGuardBand = 32768.0;

// Attributes are snapped to 1/65536 and texel coordinates limited to +-2^24 texels, which keeps
// a sum of three attribute-weighted edge functions within 128 bits.
constexpr int kAttributeBits = 16;
constexpr double kAttributeLimit = 16777216.0;

// True when the vertex can be snapped as it is.
inline bool InsideGuardBand(const RasterVertex& v) {
  return std::fabs(v.x) <= kGuardBand && std::fabs(v.y) <= kGuardBand;
}

// A position inside the guard band on the sub-pixel grid.
inline std::int64_t SnapPosition(double value) { return std::llround(value * static_cast<double>(kSubpixelOne)); }

// An attribute on its grid; NaN counts as 0 and huge values are limited first.
inline std::int64_t SnapAttribute(double value) {
  if (std::isnan(value)) return 0;
  if (value > kAttributeLimit) value = kAttributeLimit;
  if (value < -kAttributeLimit) value = -kAttributeLimit;
  return std::llround(value * static_cast<double>(std::int64_t{1} << kAttributeBits));
}

// An attribute value on its grid to the texel it falls in (floor).
inline std::int64_t TexelOf(std::int64_t snapped) { return snapped >> kAttributeBits; }
// A colour channel on its grid to 0..255, rounding halves up.
inline DWORD ChannelOf(std::int64_t snapped) {
  std::int64_t channel = (snapped + (std::int64_t{1} << (kAttributeBits - 1))) >> kAttributeBits;
  return channel < 0 ? 0 : channel > 255 ? 255 : static_cast<DWORD>(channel);
}

// A vertex inside the guard band on the grids.
struct SnappedVertex {
  std::int64_t x, y;
  std::int64_t attr[kAttributeCount];
};

inline SnappedVertex Snap(const RasterVertex& v) {
  SnappedVertex snapped;
  snapped.x = SnapPosition(v.x);
  snapped.y = SnapPosition(v.y);
  for (int i = 0; i < kAttributeCount; ++i) snapped.attr[i] = SnapAttribute(v.attr[i]);
  return snapped;
}

// The A8R8G8B8 colour of four snapped channels A, R, G, B starting at `first`.
inline DWORD PackColour(const std::int64_t* attr, int first) {
  return ChannelOf(attr[first]) << 24 | ChannelOf(attr[first + 1]) << 16 | ChannelOf(attr[first + 2]) << 8 |
         ChannelOf(attr[first + 3]);
}

// A texel index to a column (or row) of a texture of `size` texels (size > 0) by a
// D3DTADDRESS_* mode.
inline int AddressTexel(std::int64_t index, int size, DWORD mode) {
  if (mode == D3DTADDRESS_CLAMP) return index < 0 ? 0 : index >= size ? size - 1 : static_cast<int>(index);
  if (mode == D3DTADDRESS_MIRROR) {
    std::int64_t period = std::int64_t{2} * size;
    std::int64_t folded = ((index % period) + period) % period;
    return static_cast<int>(folded < size ? folded : period - 1 - folded);
  }
  return static_cast<int>(((index % size) + size) % size);
}

// Stage 0's texture as the rasterizer samples it.
struct TextureView {
  const BYTE* bits;
  int width, height, pitch;
  int bytesPerPixel;
  DWORD addressU, addressV;  // D3DTADDRESS_*
};

// Reads a raw texel; col and row lie inside the texture.
inline DWORD ReadTexel(const TextureView& texture, int col, int row) {
  const BYTE* at = texture.bits + static_cast<std::ptrdiff_t>(row) * texture.pitch +
                   static_cast<std::ptrdiff_t>(col) * texture.bytesPerPixel;
  if (texture.bytesPerPixel == 4) {
    DWORD value;
    std::memcpy(&value, at, 4);
    return value;
  }
  return ReadPixel(at, texture.bytesPerPixel);
}

// One draw: where pixels go, what is sampled and how it is shaded.
struct DrawContext {
  PixelView target;  // X8R8G8B8
  bool textured;
  TextureView texture;
  PixelPipeline* pipeline;
  DWORD cullMode;  // D3DCULL_*
  bool flat;       // flat shading: a triangle takes its first vertex's colours
};

// 32-bit loads and stores at any address, without aliasing questions.
inline DWORD Load32(const BYTE* at) {
  DWORD value;
  std::memcpy(&value, at, 4);
  return value;
}
inline void Store32(BYTE* at, DWORD value) { std::memcpy(at, &value, 4); }

}  // namespace platform::d3d
