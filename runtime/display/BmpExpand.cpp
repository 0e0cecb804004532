// Expanding 1-, 4- and 8-bit BMP bitmaps to rows of 24-bit B, G, R pixels.
#include <algorithm>

#include "runtime/display/BmpFile.h"

namespace {

// The palette behind the info header, as far as the block holds it. An index past the
// colours the block holds comes out black instead of reading beyond the file.
BmpPalette ReadPalette(const BmpInfo& info, const BYTE* bytes, std::size_t size) {
  BmpPalette palette{};
  if (info.paletteStart >= size) return palette;
  const std::uint64_t held = (size - info.paletteStart) / 4;
  const std::uint64_t wanted = std::uint64_t{1} << info.bits;
  const BYTE* entry = bytes + info.paletteStart;
  for (std::uint64_t i = 0; i < std::min(held, wanted); ++i, entry += 4) {
    palette.bgr[i][0] = entry[0];
    palette.bgr[i][1] = entry[1];
    palette.bgr[i][2] = entry[2];
  }
  return palette;
}

// One bit per pixel, most significant first: 0 black, 1 white, whatever the palette says.
void ExpandOneBit(const BmpInfo& info, const BYTE* pixels, std::size_t stride, BYTE* out, std::size_t rowBytes) {
  for (std::int32_t y = 0; y < info.height; ++y) {
    const BYTE* source = pixels + static_cast<std::size_t>(y) * stride;
    BYTE* target = out + static_cast<std::size_t>(y) * rowBytes;
    for (std::int32_t x = 0; x < info.width; ++x, target += 3) {
      const BYTE value = (source[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
      target[0] = target[1] = target[2] = value;
    }
  }
}

// Two pixels per byte, high nibble first.
void ExpandFourBits(const BmpInfo& info, const BmpPalette& palette, const BYTE* pixels, std::size_t stride, BYTE* out,
                    std::size_t rowBytes) {
  for (std::int32_t y = 0; y < info.height; ++y) {
    const BYTE* source = pixels + static_cast<std::size_t>(y) * stride;
    BYTE* target = out + static_cast<std::size_t>(y) * rowBytes;
    for (std::int32_t x = 0; x < info.width; ++x, target += 3) {
      const BYTE index = (x & 1) ? source[x >> 1] & 0x0F : source[x >> 1] >> 4;
      target[0] = palette.bgr[index][0];
      target[1] = palette.bgr[index][1];
      target[2] = palette.bgr[index][2];
    }
  }
}

void ExpandEightBits(const BmpInfo& info, const BmpPalette& palette, const BYTE* pixels, std::size_t stride, BYTE* out,
                     std::size_t rowBytes) {
  for (std::int32_t y = 0; y < info.height; ++y) {
    const BYTE* source = pixels + static_cast<std::size_t>(y) * stride;
    BYTE* target = out + static_cast<std::size_t>(y) * rowBytes;
    for (std::int32_t x = 0; x < info.width; ++x, target += 3) {
      const BYTE index = source[x];
      target[0] = palette.bgr[index][0];
      target[1] = palette.bgr[index][1];
      target[2] = palette.bgr[index][2];
    }
  }
}

}  // namespace

bool ExpandPaletteBitmap(const BmpInfo& info, const BYTE* bytes, std::size_t size, BYTE* out, std::size_t rowBytes) {
  if (info.bits == 8 && info.compression == kBiRle8) {
    if (!BmpRowsInside(info, size, 0)) return false;
    const BmpPalette palette = ReadPalette(info, bytes, size);
    UnpackRle8(info, bytes, size, Rle8Target{out, rowBytes, &palette});
    return true;
  }
  // BI_RLE4 and bit counts other than 1, 4 and 8 are not decoded: the rows stay black.
  if ((info.bits != 1 && info.bits != 4 && info.bits != 8) || (info.bits == 4 && info.compression == kBiRle4))
    return true;
  const std::size_t stride = BmpRowStride(info.width, info.bits);
  if (!BmpRowsInside(info, size, stride)) return false;
  const BYTE* pixels = bytes + info.pixelOffset;
  if (info.bits == 1) {
    ExpandOneBit(info, pixels, stride, out, rowBytes);
  } else {
    const BmpPalette palette = ReadPalette(info, bytes, size);
    if (info.bits == 4)
      ExpandFourBits(info, palette, pixels, stride, out, rowBytes);
    else
      ExpandEightBits(info, palette, pixels, stride, out, rowBytes);
  }
  return true;
}
