// Fill, copy and stretch over pixel views: memset/memcpy per row where the layouts agree,
// pixel by pixel where they do not or a colour key is in play.
#include "platform/ddraw/PixelOps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

__extension__ using Wide = __int128;

int BytesPerPixel(const PixelView& view) { return LayoutInfo(view.layout).bytesPerPixel; }

BYTE* PixelAt(const PixelView& view, int x, int y) {
  return view.bits + static_cast<std::ptrdiff_t>(y) * view.pitch + static_cast<std::ptrdiff_t>(x) * BytesPerPixel(view);
}

bool Aligned(const void* at, int pitch, std::size_t size) {
  return reinterpret_cast<std::uintptr_t>(at) % size == 0 && static_cast<std::size_t>(pitch) % size == 0;
}

// Fills a row with one pixel value, then copies that row down: any pixel size, any alignment.
void FillByPattern(BYTE* first, int pitch, int width, int height, int bytesPerPixel, DWORD value) {
  for (int x = 0; x < width; ++x)
    WritePixel(first + static_cast<std::ptrdiff_t>(x) * bytesPerPixel, bytesPerPixel, value);
  std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  for (int y = 1; y < height; ++y) std::memcpy(first + static_cast<std::ptrdiff_t>(y) * pitch, first, rowBytes);
}

// The first row pixel by pixel, then copied down: a copy from a row still in the cache runs at
// the speed of memset, where a loop of 16- or 32-bit stores would not.
template <typename Pixel>
void FillTyped(BYTE* first, int pitch, int width, int height, DWORD value) {
  std::fill_n(reinterpret_cast<Pixel*>(first), width, static_cast<Pixel>(value));
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Pixel);
  for (int y = 1; y < height; ++y) std::memcpy(first + static_cast<std::ptrdiff_t>(y) * pitch, first, rowBytes);
}

bool InKey(DWORD raw, DWORD colourBits, const KeyRange* key) {
  DWORD colour = raw & colourBits;
  return key && colour >= (key->low & colourBits) && colour <= (key->high & colourBits);
}

// Writes `count` target pixels from the source row; column i reads source pixel columns[i],
// or pixel i when there is no table. Converts layouts and skips keyed pixels.
void ConvertRow(BYTE* target, PixelLayout targetLayout, const BYTE* source, PixelLayout sourceLayout,
                const int* columns, int count, const KeyRange* key) {
  const int targetBytes = LayoutInfo(targetLayout).bytesPerPixel;
  const int sourceBytes = LayoutInfo(sourceLayout).bytesPerPixel;
  const DWORD colourBits = ColourBits(sourceLayout);
  const bool same = targetLayout == sourceLayout;
  for (int i = 0; i < count; ++i) {
    int column = columns ? columns[i] : i;
    DWORD raw = ReadPixel(source + static_cast<std::ptrdiff_t>(column) * sourceBytes, sourceBytes);
    if (InKey(raw, colourBits, key)) continue;
    WritePixel(target + static_cast<std::ptrdiff_t>(i) * targetBytes, targetBytes,
               same ? raw : ArgbToPixel(PixelToArgb(raw, sourceLayout), targetLayout));
  }
}

// The unkeyed same-layout stretch: fixed-size copies the compiler turns into plain moves.
template <int Bytes>
void SampleRow(BYTE* target, const BYTE* source, const int* columns, int count) {
  for (int i = 0; i < count; ++i)
    std::memcpy(target + static_cast<std::ptrdiff_t>(i) * Bytes,
                source + static_cast<std::ptrdiff_t>(columns[i]) * Bytes, Bytes);
}

void SampleRowOf(int bytesPerPixel, BYTE* target, const BYTE* source, const int* columns, int count) {
  switch (bytesPerPixel) {
    case 1:
      SampleRow<1>(target, source, columns, count);
      break;
    case 2:
      SampleRow<2>(target, source, columns, count);
      break;
    case 3:
      SampleRow<3>(target, source, columns, count);
      break;
    default:
      SampleRow<4>(target, source, columns, count);
      break;
  }
}

// A copy of `area` (inside the view) in a buffer of its own, for copies within one surface.
PixelView Stage(const PixelView& source, const RECT& area, std::vector<BYTE>& buffer) {
  const int bytes = BytesPerPixel(source);
  const int width = area.right - area.left, height = area.bottom - area.top;
  const int pitch = width * bytes;
  buffer.resize(static_cast<std::size_t>(pitch) * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(buffer.data() + static_cast<std::size_t>(y) * pitch, PixelAt(source, area.left, area.top + y),
                static_cast<std::size_t>(pitch));
  return PixelView{buffer.data(), width, height, pitch, source.layout};
}

// The source coordinate that target offset i samples.
std::int64_t Sample(std::int64_t i, std::int64_t sourceStart, std::int64_t sourceSize, std::int64_t targetSize) {
  return sourceStart + static_cast<std::int64_t>((Wide{2} * i + 1) * sourceSize / (Wide{2} * targetSize));
}

}  // namespace

void FillPixels(const PixelView& target, const RECT& area, DWORD value) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  BYTE* first = PixelAt(target, area.left, area.top);
  switch (BytesPerPixel(target)) {
    case 1:
      for (int y = 0; y < height; ++y)
        std::memset(first + static_cast<std::ptrdiff_t>(y) * target.pitch, static_cast<int>(value & 0xFF),
                    static_cast<std::size_t>(width));
      return;
    case 2:
      if (Aligned(first, target.pitch, 2)) return FillTyped<std::uint16_t>(first, target.pitch, width, height, value);
      break;
    case 4:
      if (Aligned(first, target.pitch, 4)) return FillTyped<std::uint32_t>(first, target.pitch, width, height, value);
      break;
    default:
      break;
  }
  FillByPattern(first, target.pitch, width, height, BytesPerPixel(target), value);
}

void CopyPixels(const PixelView& target, int x, int y, const PixelView& source, const RECT& area, const KeyRange* key) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  const bool overlap =
      target.bits == source.bits && x < area.right && area.left < x + width && y < area.bottom && area.top < y + height;
  if (overlap) {
    std::vector<BYTE> buffer;
    PixelView staged = Stage(source, area, buffer);
    CopyPixels(target, x, y, staged, RECT{0, 0, width, height}, key);
    return;
  }
  if (!key && target.layout == source.layout) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * BytesPerPixel(source);
    for (int row = 0; row < height; ++row)
      std::memcpy(PixelAt(target, x, y + row), PixelAt(source, area.left, area.top + row), rowBytes);
    return;
  }
  for (int row = 0; row < height; ++row)
    ConvertRow(PixelAt(target, x, y + row), target.layout, PixelAt(source, area.left, area.top + row), source.layout,
               nullptr, width, key);
}

void StretchPixels(const PixelView& target, const RECT& targetArea, const PixelView& source, const RECT& sourceArea,
                   const KeyRange* key) {
  const std::int64_t targetWidth = std::int64_t{targetArea.right} - targetArea.left;
  const std::int64_t targetHeight = std::int64_t{targetArea.bottom} - targetArea.top;
  const std::int64_t sourceWidth = std::int64_t{sourceArea.right} - sourceArea.left;
  const std::int64_t sourceHeight = std::int64_t{sourceArea.bottom} - sourceArea.top;
  if (targetWidth <= 0 || targetHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;

  if (targetWidth == sourceWidth && targetHeight == sourceHeight) {
    // 1:1: clip the source by its own bounds and by the target's, seen from the source.
    const std::int64_t dx = std::int64_t{targetArea.left} - sourceArea.left;
    const std::int64_t dy = std::int64_t{targetArea.top} - sourceArea.top;
    const std::int64_t left = std::max<std::int64_t>({sourceArea.left, 0, -dx});
    const std::int64_t top = std::max<std::int64_t>({sourceArea.top, 0, -dy});
    const std::int64_t right = std::min<std::int64_t>({sourceArea.right, source.width, target.width - dx});
    const std::int64_t bottom = std::min<std::int64_t>({sourceArea.bottom, source.height, target.height - dy});
    if (left >= right || top >= bottom) return;
    RECT area{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right), static_cast<LONG>(bottom)};
    CopyPixels(target, static_cast<int>(left + dx), static_cast<int>(top + dy), source, area, key);
    return;
  }

  if (target.bits == source.bits) {
    // Reading and writing the same pixels: take the part of the source that can be read first.
    RECT readable{std::max<LONG>(sourceArea.left, 0), std::max<LONG>(sourceArea.top, 0),
                  std::min<LONG>(sourceArea.right, source.width), std::min<LONG>(sourceArea.bottom, source.height)};
    if (readable.left >= readable.right || readable.top >= readable.bottom) return;
    std::vector<BYTE> buffer;
    PixelView staged = Stage(source, readable, buffer);
    RECT shifted{static_cast<LONG>(sourceArea.left - readable.left), static_cast<LONG>(sourceArea.top - readable.top),
                 static_cast<LONG>(sourceArea.right - readable.left),
                 static_cast<LONG>(sourceArea.bottom - readable.top)};
    StretchPixels(target, targetArea, staged, shifted, key);
    return;
  }

  // Source columns of the target columns that are inside the target and sample inside the
  // source; sampling is monotonic, so they form one run starting at firstColumn.
  const int left = static_cast<int>(std::max<std::int64_t>(targetArea.left, 0));
  const int right = static_cast<int>(std::min<std::int64_t>(targetArea.right, target.width));
  std::vector<int> columns;
  int firstColumn = 0;
  for (int x = left; x < right; ++x) {
    std::int64_t sx = Sample(x - std::int64_t{targetArea.left}, sourceArea.left, sourceWidth, targetWidth);
    if (sx < 0 || sx >= source.width) continue;
    if (columns.empty()) firstColumn = x;
    columns.push_back(static_cast<int>(sx));
  }
  if (columns.empty()) return;
  const int count = static_cast<int>(columns.size());

  const int top = static_cast<int>(std::max<std::int64_t>(targetArea.top, 0));
  const int bottom = static_cast<int>(std::min<std::int64_t>(targetArea.bottom, target.height));
  const int bytes = BytesPerPixel(target);
  const bool plain = !key && target.layout == source.layout;
  for (int y = top; y < bottom; ++y) {
    std::int64_t sy = Sample(y - std::int64_t{targetArea.top}, sourceArea.top, sourceHeight, targetHeight);
    if (sy < 0 || sy >= source.height) continue;
    BYTE* out = PixelAt(target, firstColumn, y);
    const BYTE* in = PixelAt(source, 0, static_cast<int>(sy));
    if (plain)
      SampleRowOf(bytes, out, in, columns.data(), count);
    else
      ConvertRow(out, target.layout, in, source.layout, columns.data(), count, key);
  }
}

}  // namespace platform
