// Making and addressing the pixels of bitmaps (private to platform/gdi): sizes checked before
// anything is allocated, rows found by their place on screen whatever the stored order.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/GdiState.h"

namespace platform::gdi {

// Largest side and area of a bitmap: the area bounds one bitmap to 256 MiB at 32 bits.
constexpr std::int64_t kMaxBitmapSide = 32767;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 26;

// Bytes per stored row of a bitmap: whole 32-bit words, as DIBs keep them.
std::int64_t BitmapStride(std::int64_t width, int bitsPerPixel);

// A zero-filled bitmap; null for a size beyond the limits, a depth other than 1, 4, 8, 15, 16,
// 24 or 32, or when the memory cannot be had. Masks are the usual ones for the depth (5-5-5,
// 5-6-5, 8-8-8), the colour table empty.
std::unique_ptr<BitmapData> NewBitmap(std::int64_t width, std::int64_t height, int bitsPerPixel, bool topDown);

// The start of row y counted from the top.
BYTE* BitmapRow(const BitmapData& bitmap, int y);

// What a device context draws into when the bitmap is selected: rows top-down (a negative
// pitch for a bitmap stored bottom-up). No bits for 1- and 4-bit bitmaps, which nothing draws.
PixelBuffer DrawablePixels(const BitmapData& bitmap);

}  // namespace platform::gdi

namespace platform::gdi {

// Enters a bitmap under a new handle, taking the lock; null for no bitmap or a full table.
HBITMAP AddBitmapObject(std::unique_ptr<BitmapData> bitmap);

}  // namespace platform::gdi
