// StretchBlt: the source rectangle read once into 8-bit channels, then every visible
// destination pixel made from its taps along both axes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/PixelEncoding.h"
#include "platform/gdi/StretchTaps.h"

namespace {

using platform::PixelBuffer;
using platform::gdi::AxisTaps;

// A rectangle with its sizes made positive; `mirrored` records a size that was negative.
struct Span {
  std::int64_t start;
  std::int64_t length;
  bool mirrored;
};

Span Normalise(std::int64_t start, std::int64_t length) {
  return length < 0 ? Span{start + length, -length, true} : Span{start, length, false};
}

// The bits outside the colour masks of a 32-bit pixel, which carry alpha in pictures that have it.
std::uint32_t ExtraBits(const PixelBuffer& pixels) {
  return pixels.bitsPerPixel == 32 ? ~platform::gdi::ColourBits(pixels) : 0;
}

// The source rectangle as red, green, blue and the byte of extra bits, 4 bytes a pixel, or its
// raw indices at 8 bits.
std::vector<BYTE> ReadSource(const PixelBuffer& pixels, const Span& x, const Span& y) {
  const bool indexed = pixels.bitsPerPixel == 8;
  const std::uint32_t extra = ExtraBits(pixels);
  std::vector<BYTE> values;
  values.reserve(static_cast<std::size_t>(x.length * y.length * (indexed ? 1 : 4)));
  for (std::int64_t row = 0; row < y.length; ++row) {
    for (std::int64_t column = 0; column < x.length; ++column) {
      const std::uint32_t value =
          platform::gdi::LoadPixel(pixels, static_cast<int>(x.start + column), static_cast<int>(y.start + row));
      if (indexed) {
        values.push_back(static_cast<BYTE>(value));
        continue;
      }
      const COLORREF colour = platform::gdi::DecodeColour(pixels, value);
      values.insert(values.end(), {static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8),
                                   static_cast<BYTE>(colour >> 16), static_cast<BYTE>((value & extra) >> 24)});
    }
  }
  return values;
}

// One destination pixel from the taps of its column and row.
std::uint32_t Sample(const std::vector<BYTE>& source, std::int64_t sourceWidth, bool indexed, const AxisTaps& columns,
                     std::size_t column, const AxisTaps& rows, std::size_t row, const PixelBuffer& destination,
                     bool keepExtra) {
  if (indexed) {  // nearest only: one tap each way
    const auto at =
        static_cast<std::size_t>(rows.index[rows.start[row]] * sourceWidth + columns.index[columns.start[column]]);
    return source[at];
  }
  std::uint64_t sums[4] = {};
  std::uint64_t extra = 0;
  for (std::uint32_t r = rows.start[row]; r < rows.start[row + 1]; ++r) {
    for (std::uint32_t c = columns.start[column]; c < columns.start[column + 1]; ++c) {
      const std::uint64_t weight = std::uint64_t{rows.weight[r]} * columns.weight[c];
      const BYTE* pixel = &source[static_cast<std::size_t>((rows.index[r] * sourceWidth + columns.index[c]) * 4)];
      for (int channel = 0; channel < 3; ++channel) sums[channel] += weight * pixel[channel];
      extra += weight * pixel[3];
    }
  }
  constexpr std::uint64_t kTotal = platform::gdi::kTapScale * platform::gdi::kTapScale;
  auto average = [](std::uint64_t sum) { return static_cast<std::uint32_t>((sum + kTotal / 2) / kTotal); };
  std::uint32_t value = platform::gdi::EncodeColour(
      destination, RGB(static_cast<BYTE>(average(sums[0])), static_cast<BYTE>(average(sums[1])),
                       static_cast<BYTE>(average(sums[2]))));
  if (keepExtra) value |= average(extra) << 24;
  return value;
}

}  // namespace

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop) {
  if (rop != SRCCOPY || width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return FALSE;
  auto lock = platform::gdi::LockGdi();
  const platform::gdi::DeviceContext* target = platform::gdi::DeviceContextOf(destination);
  const platform::gdi::DeviceContext* origin = platform::gdi::DeviceContextOf(source);
  if (!target || !origin || !origin->pixels.bits) return FALSE;
  const PixelBuffer& from = origin->pixels;
  const PixelBuffer& to = target->pixels;
  const Span sx = Normalise(sourceX, sourceWidth), sy = Normalise(sourceY, sourceHeight);
  if (sx.start < 0 || sy.start < 0 || sx.start + sx.length > from.width || sy.start + sy.length > from.height)
    return FALSE;
  if (!to.bits) return TRUE;
  const bool indexed = from.bitsPerPixel == 8;
  if (indexed != (to.bitsPerPixel == 8)) return FALSE;

  Span dx = Normalise(x, width), dy = Normalise(y, height);
  // Mirrored once on an axis when just one of the two sizes was negative.
  const bool flipX = dx.mirrored != sx.mirrored, flipY = dy.mirrored != sy.mirrored;
  const int x0 = static_cast<int>(std::clamp<std::int64_t>(dx.start, 0, to.width));
  const int x1 = static_cast<int>(std::clamp<std::int64_t>(dx.start + dx.length, 0, to.width));
  const int y0 = static_cast<int>(std::clamp<std::int64_t>(dy.start, 0, to.height));
  const int y1 = static_cast<int>(std::clamp<std::int64_t>(dy.start + dy.length, 0, to.height));
  if (x0 >= x1 || y0 >= y1) return TRUE;

  const auto sampling =
      target->stretchMode == HALFTONE && !indexed ? platform::gdi::Sampling::Smooth : platform::gdi::Sampling::Nearest;
  const AxisTaps columns = platform::gdi::MakeTaps(sx.length, dx.length, x0 - dx.start, x1 - dx.start, sampling, flipX);
  const AxisTaps rows = platform::gdi::MakeTaps(sy.length, dy.length, y0 - dy.start, y1 - dy.start, sampling, flipY);
  // Read first, so that a rectangle copied onto itself reads only what it was before.
  const std::vector<BYTE> values = ReadSource(from, sx, sy);
  const bool keepExtra = ExtraBits(from) == 0xFF000000u && ExtraBits(to) == 0xFF000000u;
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px)
      platform::gdi::StorePixel(to, px, py,
                                Sample(values, sx.length, indexed, columns, static_cast<std::size_t>(px - x0), rows,
                                       static_cast<std::size_t>(py - y0), to, keepExtra));
  return TRUE;
}
