// BMP files and icon images read from memory into bitmaps, every read bounded by the bytes.
#include "platform/gdi/ImageFiles.h"

#include "platform/gdi/BitmapMemory.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObjects.h"

namespace {

using platform::gdi::BitmapData;
using platform::gdi::DibLayout;

constexpr std::size_t kFileHeaderBytes = 14;

std::uint32_t U32(const BYTE* at) {
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

// Whether `bytes` bytes from `offset` lie inside a block of `size` bytes.
bool Inside(std::uint64_t offset, std::int64_t bytes, std::size_t size) {
  return offset <= size && static_cast<std::uint64_t>(bytes) <= size - offset;
}

// The layout of an icon's AND mask: 1 bit per pixel, 0 black (drawn), 1 white (see-through).
DibLayout MaskLayout(int width, int height) {
  DibLayout mask;
  mask.width = width;
  mask.height = height;
  mask.bitsPerPixel = 1;
  mask.colourCount = 2;
  mask.colours[1] = {255, 255, 255, 0};
  mask.stride = platform::gdi::BitmapStride(width, 1);
  return mask;
}

}  // namespace

namespace platform {

HBITMAP CreateBitmapFromBmpFile(const BYTE* bytes, std::size_t size, bool dibSection, int displayBitsPerPixel) {
  if (!bytes || size < kFileHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return nullptr;
  auto layout = gdi::ReadDibLayout(bytes + kFileHeaderBytes, size - kFileHeaderBytes);
  if (!layout) return nullptr;
  // A zero offset is taken as "right behind the header and colour table".
  const std::uint32_t offset = U32(bytes + 10);
  const std::uint64_t pixelsAt = offset ? offset : kFileHeaderBytes + layout->headerBytes;
  if (!Inside(pixelsAt, gdi::DibPixelBytes(*layout), size)) return nullptr;
  std::unique_ptr<BitmapData> bitmap = dibSection
                                           ? gdi::NewBitmapLike(*layout)
                                           : gdi::NewBitmap(layout->width, layout->height, displayBitsPerPixel, true);
  if (!bitmap) return nullptr;
  bitmap->dibSection = dibSection;
  gdi::CopyDibRows(*layout, bytes + pixelsAt, *bitmap, 0, layout->height);
  return gdi::AddBitmapObject(std::move(bitmap));
}

bool CreateIconBitmaps(const BYTE* image, std::size_t size, int displayBitsPerPixel, IconBitmaps& bitmaps) {
  bitmaps = {};
  auto layout = gdi::ReadDibLayout(image, size);
  // The rows of both parts are stored bottom-up, the colour rows first.
  if (!layout || layout->topDown || layout->height % 2 != 0) return false;
  DibLayout colours = *layout;
  colours.height = layout->height / 2;
  const DibLayout mask = MaskLayout(layout->width, colours.height);
  const std::uint64_t coloursAt = layout->headerBytes;
  const std::uint64_t maskAt = coloursAt + static_cast<std::uint64_t>(gdi::DibPixelBytes(colours));
  if (!Inside(coloursAt, gdi::DibPixelBytes(colours), size) || !Inside(maskAt, gdi::DibPixelBytes(mask), size))
    return false;

  auto colourBitmap = gdi::NewBitmap(colours.width, colours.height, displayBitsPerPixel, true);
  auto maskBitmap = gdi::NewBitmap(mask.width, mask.height, 1, true);
  if (!colourBitmap || !maskBitmap) return false;
  // A 32-bit icon keeps its alpha in the byte a 32-bit display leaves unused.
  colourBitmap->alphaByte = colours.alphaByte && displayBitsPerPixel == 32;
  maskBitmap->colourCount = mask.colourCount;
  maskBitmap->colours = mask.colours;
  gdi::CopyDibRows(colours, image + coloursAt, *colourBitmap, 0, colours.height);
  gdi::CopyDibRows(mask, image + maskAt, *maskBitmap, 0, mask.height);

  HBITMAP colourHandle = gdi::AddBitmapObject(std::move(colourBitmap));
  HBITMAP maskHandle = gdi::AddBitmapObject(std::move(maskBitmap));
  if (!colourHandle || !maskHandle) {
    DeleteObject(colourHandle);
    DeleteObject(maskHandle);
    return false;
  }
  bitmaps = {colourHandle, maskHandle, colours.width, colours.height};
  return true;
}

}  // namespace platform
