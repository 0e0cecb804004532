// Converting a loaded picture into a locked sprite surface, once, at load: one plain loop per
// (surface depth, source bits) pair, so that drawing is a copy with no conversion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ddraw/DDraw.h"

// The rows of a picture as the loader holds them: from a BMP bottom-up, from a decoder
// top-down. 16-bit pixels are 5-5-5 little-endian values, 24- and 32-bit ones B, G, R (, A).
struct PictureRows {
  const BYTE* pixels;
  std::size_t pitch;
  std::int32_t width;
  std::int32_t height;
  std::int32_t bits;
  bool bottomUp;

  // The source row that lands on surface row y, so that the picture stands upright.
  const BYTE* RowFor(std::int32_t y) const {
    return pixels + pitch * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
  }
};

// Writes the picture into the surface that `lock` describes, in the surface's own format
// (the display's, or 32-bit with alpha for ModeAlpha). keepAlpha copies a 32-bit source's
// alpha bytes; otherwise the fourth byte is 0. Pairs the table does not know write nothing.
void WritePictureRows(const PictureRows& picture, const DDSURFACEDESC2& lock, bool keepAlpha);
