// Filling rectangles with a brush: the colour encoded once, the first row built by doubling,
// the other rows copied from it.
#include <algorithm>
#include <cstring>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/PixelEncoding.h"

namespace {

using platform::PixelBuffer;

// Fills columns [left, right) of rows [top, bottom), already clipped to the buffer.
void FillPixels(const PixelBuffer& pixels, LONG left, LONG top, LONG right, LONG bottom,
                std::uint32_t value) {
  int bytes = platform::gdi::BytesPerPixel(pixels.bitsPerPixel);
  std::size_t rowBytes = static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bytes);
  auto rowAt = [&](LONG y) {
    return pixels.bits + static_cast<std::ptrdiff_t>(y) * pixels.pitch +
           static_cast<std::ptrdiff_t>(left) * bytes;
  };
  BYTE* first = rowAt(top);
  // Pixels are stored little-endian: the value's low bytes come first.
  BYTE pixel[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                   static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
  if (bytes == 1 || std::all_of(pixel + 1, pixel + bytes, [&](BYTE b) { return b == pixel[0]; })) {
    for (LONG y = top; y < bottom; ++y) std::memset(rowAt(y), pixel[0], rowBytes);
    return;
  }
  std::memcpy(first, pixel, static_cast<std::size_t>(bytes));
  for (std::size_t done = static_cast<std::size_t>(bytes); done < rowBytes;) {
    std::size_t step = std::min(done, rowBytes - done);
    std::memcpy(first + done, first, step);
    done += step;
  }
  for (LONG y = top + 1; y < bottom; ++y) std::memcpy(rowAt(y), first, rowBytes);
}

// A context without pixels keeps its newest fills for the window system to show.
void RememberFill(platform::gdi::DeviceContext& context, const RECT& rect, COLORREF colour) {
  if (context.fills.size() == platform::kMostInfoDcFills) context.fills.erase(context.fills.begin());
  context.fills.push_back({rect, colour});
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  auto lock = platform::gdi::LockGdi();
  platform::gdi::DeviceContext* context = platform::gdi::DeviceContextOf(dc);
  const platform::gdi::GdiObject* object = platform::gdi::GdiObjectOf(brush);
  if (!context || !object || object->kind != platform::gdi::ObjectKind::Brush) return 0;
  if (object->style == platform::gdi::kNullBrush) return 1;
  if (context->kind == platform::gdi::DcKind::Information) {
    RememberFill(*context, *rect, object->colour);
    return 1;
  }
  if (!context->pixels.bits) return 1;
  const PixelBuffer& pixels = context->pixels;
  LONG left = std::max<LONG>(rect->left, 0);
  LONG top = std::max<LONG>(rect->top, 0);
  LONG right = std::min<LONG>(rect->right, pixels.width);
  LONG bottom = std::min<LONG>(rect->bottom, pixels.height);
  if (left < right && top < bottom)
    FillPixels(pixels, left, top, right, bottom, platform::gdi::EncodeColour(pixels, object->colour));
  return 1;
}
