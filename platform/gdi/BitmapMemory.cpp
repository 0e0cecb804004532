// Allocation of bitmap pixels and the views drawing takes of them.
#include "platform/gdi/BitmapMemory.h"

#include <new>

#include "platform/gdi/PixelEncoding.h"

namespace platform::gdi {

// A 15-bit pixel is stored in 16 bits, and each row is rounded up to whole 32-bit words. Width 3
// at 24 bits is 72 bits, which rounds to 96 bits, so 12 bytes; width 10 at 1 bit takes 4 bytes.
std::int64_t BitmapStride(std::int64_t width, int bitsPerPixel) {
  const int stored = bitsPerPixel == 15 ? 16 : bitsPerPixel;
  return (width * stored + 31) / 32 * 4;
}

std::unique_ptr<BitmapData> NewBitmap(std::int64_t width, std::int64_t height, int bitsPerPixel, bool topDown) {
  switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return nullptr;
  }
  // The sides are checked before their product, so width times height stays far inside 64 bits and
  // the allocation below is bounded.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      width * height > kMaxBitmapPixels)
    return nullptr;
  auto bitmap = std::unique_ptr<BitmapData>(new (std::nothrow) BitmapData);
  if (!bitmap) return nullptr;
  const std::int64_t stride = BitmapStride(width, bitsPerPixel);
  // The trailing () zero-fills the pixels; if this allocation fails, the unique_ptr frees the
  // BitmapData.
  bitmap->bits.reset(new (std::nothrow) BYTE[static_cast<std::size_t>(stride * height)]());
  if (!bitmap->bits) return nullptr;
  bitmap->width = static_cast<int>(width);
  bitmap->height = static_cast<int>(height);
  bitmap->bitsPerPixel = bitsPerPixel;
  bitmap->stride = static_cast<int>(stride);
  bitmap->topDown = topDown;
  if (bitsPerPixel >= 15) {
    // Asks CheckedPixels about a one-pixel buffer with zero masks, and keeps the masks it gives
    // back for this depth.
    PixelBuffer usual = *CheckedPixels({bitmap->bits.get(), 1, 1, 4, bitsPerPixel, 0, 0, 0});
    bitmap->masks[0] = usual.redMask;
    bitmap->masks[1] = usual.greenMask;
    bitmap->masks[2] = usual.blueMask;
  }
  return bitmap;
}

BYTE* BitmapRow(const BitmapData& bitmap, int y) {
  // A bottom-up bitmap stores its top row last: with height 4, row 0 is stored row 3.
  const int stored = bitmap.topDown ? y : bitmap.height - 1 - y;
  return bitmap.bits.get() + static_cast<std::ptrdiff_t>(stored) * bitmap.stride;
}

PixelBuffer DrawablePixels(const BitmapData& bitmap) {
  if (BytesPerPixel(bitmap.bitsPerPixel) == 0) return PixelBuffer{};
  // The buffer starts at the top row, with a negative pitch when the bitmap is stored bottom-up,
  // so drawing always steps down the screen.
  return {BitmapRow(bitmap, 0), bitmap.width,    bitmap.height,   bitmap.topDown ? bitmap.stride : -bitmap.stride,
          bitmap.bitsPerPixel,  bitmap.masks[0], bitmap.masks[1], bitmap.masks[2]};
}

}  // namespace platform::gdi
