// Device contexts over pixels the caller owns (a surface's memory, a bitmap's bits): how a
// surface lends itself to the drawing operations.
#pragma once

#include "platform/kernel/Types.h"

namespace platform {

// Pixels a device context draws into: rows top-down, `pitch` bytes apart.
struct PixelBuffer {
  BYTE* bits;
  int width;
  int height;
  int pitch;
  int bitsPerPixel;  // 8, 15, 16, 24 or 32
  DWORD redMask;     // 0 for 8-bit indexed pixels
  DWORD greenMask;
  DWORD blueMask;
};

// A device context that draws into the pixels until DeletePixelDc; its state starts as GetDC
// gives it (system font, black text, white background, opaque, no current-position update).
HDC CreatePixelDc(const PixelBuffer& pixels);
// True when the handle names a live device context made by CreatePixelDc.
bool IsPixelDc(HDC dc);
void DeletePixelDc(HDC dc);

}  // namespace platform
