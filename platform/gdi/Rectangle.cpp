// Rectangles outlined with the pen and filled with the brush, pixel by pixel through the mix
// mode, so that R2_NOT and the other mixes act on what lies underneath.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/PixelEncoding.h"

namespace {

using platform::PixelBuffer;

// Mixes one value into columns [left, right) of rows [top, bottom), clipped to the buffer.
// Coordinates are 64-bit so that an outline's width added to an edge near the limits of int
// cannot overflow.
void MixArea(const PixelBuffer& pixels, int mix, std::uint32_t value, std::int64_t left, std::int64_t top,
             std::int64_t right, std::int64_t bottom) {
  const int x0 = static_cast<int>(std::max<std::int64_t>(left, 0));
  const int y0 = static_cast<int>(std::max<std::int64_t>(top, 0));
  const int x1 = static_cast<int>(std::min<std::int64_t>(right, pixels.width));
  const int y1 = static_cast<int>(std::min<std::int64_t>(bottom, pixels.height));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      platform::gdi::StorePixel(pixels, x, y,
                                platform::gdi::MixPixel(pixels, mix, value, platform::gdi::LoadPixel(pixels, x, y)));
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  auto lock = platform::gdi::LockGdi();
  const platform::gdi::DeviceContext* context = platform::gdi::DeviceContextOf(dc);
  if (!context) return FALSE;
  const PixelBuffer& pixels = context->pixels;
  if (!pixels.bits) return TRUE;
  const std::int64_t x0 = std::min(left, right), x1 = std::max(left, right);
  const std::int64_t y0 = std::min(top, bottom), y1 = std::max(top, bottom);
  const platform::gdi::GdiObject* pen = platform::gdi::GdiObjectOf(context->pen);
  const platform::gdi::GdiObject* brush = platform::gdi::GdiObjectOf(context->brush);
  // The inside starts as the whole rectangle and shrinks by the outline's width.
  std::int64_t inLeft = x0, inTop = y0, inRight = x1, inBottom = y1;
  if (pen && pen->style != platform::gdi::kNullPen) {
    const std::int64_t width = std::max(pen->width, 1);
    const std::uint32_t value = platform::gdi::EncodeColour(pixels, pen->colour);
    inLeft = std::min(x0 + width, x1);
    inTop = std::min(y0 + width, y1);
    inRight = std::max(x1 - width, inLeft);
    inBottom = std::max(y1 - width, inTop);
    // Top and bottom bands span the whole width; the side bands fill the rows between.
    MixArea(pixels, context->rop2, value, x0, y0, x1, inTop);
    MixArea(pixels, context->rop2, value, x0, inBottom, x1, y1);
    MixArea(pixels, context->rop2, value, x0, inTop, inLeft, inBottom);
    MixArea(pixels, context->rop2, value, inRight, inTop, x1, inBottom);
  }
  if (brush && brush->style != platform::gdi::kNullBrush)
    MixArea(pixels, context->rop2, platform::gdi::EncodeColour(pixels, brush->colour), inLeft, inTop, inRight,
            inBottom);
  return TRUE;
}
