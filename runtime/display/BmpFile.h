// Reading BMP files held in memory: the header, checked against the real size of the block,
// the expansion of 1-, 4- and 8-bit bitmaps to 24-bit rows, and the unpacking of BI_RLE8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/kernel/Types.h"

inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;

// The fields of a BMP header the loader uses. Rows are stored bottom-up.
struct BmpInfo {
  std::int32_t width;   // at least 1
  std::int32_t height;  // at least 1: top-down bitmaps are refused
  std::int32_t bits;    // bits per pixel as the file says
  std::uint32_t compression;
  std::uint64_t paletteStart;  // byte offset of the palette: behind the info header
  std::uint64_t pixelOffset;   // byte offset of the pixel data
};

// True when the block starts with "BM".
bool IsBmpFile(const BYTE* bytes, std::size_t size);
// Reads and checks the header; false when the block is too short for it, the info header is
// older than the 40-byte kind, or the size is not one a sprite can have.
bool ReadBmpInfo(const BYTE* bytes, std::size_t size, BmpInfo& info);
// Bytes per stored row of `bits`-bit pixels: rows are padded to a multiple of 4 bytes.
std::size_t BmpRowStride(std::int32_t width, std::int32_t bits);
// True when `height` rows of `stride` bytes from the pixel offset lie inside the block.
bool BmpRowsInside(const BmpInfo& info, std::size_t size, std::size_t stride);

// Writes rows of 3-byte pixels B, G, R, `rowBytes` apart, in the file's bottom-up order into
// `out`, which holds height × rowBytes bytes and starts zeroed (pixels the file leaves out
// stay black). False when the pixel data does not lie inside the block.
bool ExpandPaletteBitmap(const BmpInfo& info, const BYTE* bytes, std::size_t size, BYTE* out, std::size_t rowBytes);

// One BGR colour per palette index; indices the file gives no colour for are black.
struct BmpPalette {
  BYTE bgr[256][3];
};

// Where UnpackRle8 puts its pixels: with a palette, 3-byte B, G, R pixels; without, the
// indices themselves. Rows are in the file's order, `pitch` bytes apart.
struct Rle8Target {
  BYTE* pixels;
  std::size_t pitch;
  const BmpPalette* palette;
};

// Decodes the BI_RLE8 data at the pixel offset. Every write stays inside width × height;
// runs and moves that leave a row or the bitmap lose what lies outside. Data that ends early
// leaves the rest of the bitmap as it was.
void UnpackRle8(const BmpInfo& info, const BYTE* bytes, std::size_t size, const Rle8Target& target);
