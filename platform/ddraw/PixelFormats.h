// The pixel layouts surfaces come in, and conversion of single pixels between them through
// 8-bit A, R, G, B channels. Shared with the services that draw into surfaces.
#pragma once

#include <cstring>
#include <optional>

#include "platform/ddraw/DDrawTypes.h"

namespace platform {

enum class PixelLayout {
  Indexed8,  // 8-bit palette index; shown as a grey level of the same value
  Rgb555,    // 16-bit storage, 5-5-5 (the 15-bit display mode)
  Rgb565,
  Rgb888,    // 24-bit, red in the high byte: bytes B, G, R
  Xrgb8888,  // 32-bit, the top byte unused
  Argb8888,  // 32-bit with alpha in the top byte
};

// What the rest of the layer needs to know of a layout.
struct PixelLayoutInfo {
  int depth;                                      // 8, 15, 16, 24 or 32: the display depth (15 for 5-5-5)
  int bytesPerPixel;                              // 1, 2, 3 or 4
  DWORD redMask, greenMask, blueMask, alphaMask;  // zero for indexed pixels
};

const PixelLayoutInfo& LayoutInfo(PixelLayout layout);
// The layout a display of this depth uses; none for a depth the layer does not offer.
std::optional<PixelLayout> LayoutForDepth(int depth);
// The layout a caller's pixel format names; none for masks the layer does not offer.
std::optional<PixelLayout> LayoutFromFormat(const DDPIXELFORMAT& format);
// Fills a pixel format record (dwSize included) for a layout.
void DescribeLayout(PixelLayout layout, DDPIXELFORMAT& format);
// The bits of a pixel that carry colour (the colour key compares only these).
DWORD ColourBits(PixelLayout layout);

// A raw pixel value as A8R8G8B8; layouts without alpha give alpha 255, indexed pixels a grey.
DWORD PixelToArgb(DWORD raw, PixelLayout layout);
// An A8R8G8B8 colour as a raw pixel value; indexed layouts take the colour's luminance.
DWORD ArgbToPixel(DWORD argb, PixelLayout layout);

// Reads and writes one raw pixel of 1 to 4 bytes (little-endian) at any address.
inline DWORD ReadPixel(const BYTE* at, int bytesPerPixel) {
  DWORD value = 0;
  std::memcpy(&value, at, static_cast<std::size_t>(bytesPerPixel));
  return value;
}
inline void WritePixel(BYTE* at, int bytesPerPixel, DWORD value) {
  std::memcpy(at, &value, static_cast<std::size_t>(bytesPerPixel));
}

}  // namespace platform
