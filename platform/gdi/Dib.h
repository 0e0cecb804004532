// Reading device-independent bitmaps (private to platform/gdi): headers checked against the
// bytes really there, single pixels of any supported layout, and rows converted into bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/gdi/GdiState.h"

namespace platform::gdi {

// The most a header handed over by pointer can take: the longest header, its masks and a full
// colour table. Such headers are read up to this bound, a file's up to its real size.
constexpr std::size_t kLongestDibHeader = 124 + 12 + 256 * 4;

// A DIB's layout as its header says. Sizes are within the bitmap limits.
struct DibLayout {
  int width = 0;
  int height = 0;          // rows, positive
  bool topDown = false;    // the header's height was negative
  int bitsPerPixel = 0;    // 1, 4, 8, 16, 24 or 32
  DWORD masks[3] = {};     // red, green, blue for 16, 24 and 32 bits
  bool alphaByte = false;  // 32-bit BI_RGB: the top byte is alpha
  int colourCount = 0;
  std::array<TableColour, 256> colours{};
  std::int64_t stride = 0;      // bytes per row, whole 32-bit words
  std::size_t headerBytes = 0;  // header, masks and colour table: where packed rows start
};

// A pixel as 8-bit channels.
struct Rgba {
  BYTE red, green, blue, alpha;
};

// Reads a DIB header (the 12-byte core kind, or 40 bytes and longer) from `available` bytes.
// Nothing when the header, its masks or its colour table would run past them, or when the
// DIB is compressed otherwise than with masks, has a plane count other than 1, an unknown
// depth, masks that overlap or have gaps, or a size beyond the bitmap limits.
std::optional<DibLayout> ReadDibLayout(const BYTE* header, std::size_t available);

// Bytes all rows of the DIB take.
std::int64_t DibPixelBytes(const DibLayout& layout);

// Pixel x of a row. Indices past the colour table give black.
Rgba ReadDibPixel(const DibLayout& layout, const BYTE* row, int x);

// A bitmap of the DIB's own layout (depth, masks, colour table, row order); null beyond the
// limits or out of memory.
std::unique_ptr<BitmapData> NewBitmapLike(const DibLayout& layout);

// Copies scan lines [start, start + lines) of the DIB whose rows are at `bits` into the bitmap
// (scan lines count from the bottom; bottom-left corners meet), converting colours when the
// layouts differ. Returns the scan lines that met the bitmap.
int CopyDibRows(const DibLayout& layout, const BYTE* bits, BitmapData& bitmap, std::int64_t start, std::int64_t lines);

}  // namespace platform::gdi
