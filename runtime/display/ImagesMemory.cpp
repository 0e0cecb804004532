// Images from whole file images in memory: BMP rows converted into a 32-bit DIB section, the
// first image of an icon file, or a picture a decoder accepts; every read inside the block.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/Icons.h"
#include "runtime/display/ImagesInternal.h"
#include "runtime/display/PictureFormats.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kIconDirectoryBytes = 6;
constexpr std::size_t kIconEntryBytes = 16;

std::uint16_t U16(const BYTE* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
std::uint32_t U32(const BYTE* at) { return std::uint32_t{U16(at)} | std::uint32_t{U16(at + 2)} << 16; }

// The BMP's header and colour table (or masks) copied out of the block, so that they are read
// as the aligned BITMAPINFO SetDIBits takes; where its rows start. Empty when any of it lies
// outside the block, or the rows are compressed (SetDIBits reads uncompressed rows only).
struct BmpParts {
  std::vector<std::uint32_t> info;  // 32-bit words keep the header aligned
  std::int32_t width = 0;
  std::int32_t height = 0;  // as the file has it: negative for top-down rows
  std::uint64_t pixelsAt = 0;
};

bool ReadBmpParts(const BYTE* memory, std::size_t size, BmpParts& parts) {
  if (size < kFileHeaderBytes + kInfoHeaderBytes) return false;
  const BYTE* header = memory + kFileHeaderBytes;
  const std::uint64_t headerBytes = U32(header);
  const std::int64_t width = static_cast<std::int32_t>(U32(header + 4));
  const std::int64_t height = static_cast<std::int32_t>(U32(header + 8));
  const std::uint32_t bits = U16(header + 14), compression = U32(header + 16), used = U32(header + 32);
  if (headerBytes < kInfoHeaderBytes || (compression != BI_RGB && compression != BI_BITFIELDS)) return false;
  if (bits == 0 || bits > 32 || !IsDecodablePictureSize(width, std::abs(height))) return false;
  const std::uint64_t masks = compression == BI_BITFIELDS && headerBytes < 52 ? 12 : 0;
  const std::uint64_t colours = used != 0 ? used : (bits <= 8 ? std::uint64_t{1} << bits : 0);
  if (colours > 256) return false;
  // The colour table always has room for a full 256 entries: SetDIBits reads as many as the
  // header says, and whatever the block does not hold stays zero.
  const std::uint64_t tableBytes = headerBytes + masks + colours * 4;
  if (tableBytes > size - kFileHeaderBytes) return false;
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  parts.pixelsAt = U32(memory + 10);
  if (parts.pixelsAt > size || stride * static_cast<std::uint64_t>(std::abs(height)) > size - parts.pixelsAt)
    return false;
  parts.info.assign(static_cast<std::size_t>((headerBytes + 12 + 256 * 4 + 3) / 4), 0);
  std::memcpy(parts.info.data(), header, static_cast<std::size_t>(tableBytes));
  parts.width = static_cast<std::int32_t>(width);
  parts.height = static_cast<std::int32_t>(height);
  return true;
}

// A BMP: a 32-bit DIB section of its size, filled from its rows.
bool BmpFromMemory(const BYTE* memory, std::size_t size, LoadedImage& image) {
  BmpParts parts;
  if (!ReadBmpParts(memory, size, parts)) return false;
  BITMAPINFO header{};
  header.bmiHeader = {sizeof(BITMAPINFOHEADER), parts.width, parts.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap) return false;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(parts.info.data());
  const UINT rows = static_cast<UINT>(std::abs(parts.height));
  if (SetDIBits(nullptr, bitmap, 0, rows, memory + parts.pixelsAt, info, DIB_RGB_COLORS) == 0 ||
      !DescribeBitmap(bitmap, image)) {
    DeleteObject(bitmap);
    return false;
  }
  image.handle = bitmap;
  return true;
}

// An icon file: its first directory entry's image, taken no further than the block's end.
bool IconFromMemory(const BYTE* memory, std::size_t size, LoadedImage& image) {
  if (size < kIconDirectoryBytes + kIconEntryBytes) return false;
  const BYTE* entry = memory + kIconDirectoryBytes;
  const std::uint32_t offset = U32(entry + 12);
  // The header's sizes are read here, so it must lie inside the block whatever the entry says.
  if (offset > size || size - offset < kInfoHeaderBytes) return false;
  const BYTE* picture = memory + offset;
  const auto length = static_cast<DWORD>(std::min<std::uint64_t>(U32(entry + 8), size - offset));
  const auto width = static_cast<std::int32_t>(U32(picture + 4));
  const auto height = static_cast<std::int32_t>(U32(picture + 8)) / 2;
  HICON icon = CreateIconFromResourceEx(picture, length, TRUE, kIconFormatVersion3, width, height, LR_DEFAULTCOLOR);
  if (!icon && U16(picture + 14) != 16) icon = CreateIconFromResource(picture, length, TRUE, kIconFormatVersion3);
  if (!icon) return false;
  if (!DescribeIcon(icon, image)) {
    DestroyIcon(icon);
    return false;
  }
  image.handle = icon;
  return true;
}

bool DecodedFromMemory(const BYTE* memory, std::size_t size, LoadedImage& image) {
  const PixelKind kind = FindPictureDecoder(nullptr, memory, size);
  if (kind == kPixelsNone) return false;
  HBITMAP bitmap = BitmapFromDecoder(kind, 0);
  if (!bitmap || !DescribeBitmap(bitmap, image)) {
    DeleteObject(bitmap);
    return false;
  }
  image.handle = bitmap;
  return true;
}

}  // namespace

std::intptr_t PictureFromMemory(ObjectNumber number, const BYTE* memory, std::size_t size) {
  const ObjectAllocation allocation = AllocateObject(imageTable, number);
  if (!allocation.record) return 0;
  LoadedImage image;
  bool loaded = false;
  if (memory && size >= 2 && memory[0] == 'B' && memory[1] == 'M')
    loaded = BmpFromMemory(memory, size, image);
  else if (memory && size >= kIconDirectoryBytes && U16(memory) == 0 && U16(memory + 2) == 1)
    loaded = IconFromMemory(memory, size, image);
  else if (memory)
    loaded = DecodedFromMemory(memory, size, image);
  if (!loaded) image = LoadedImage{};
  return StoreImage(number, allocation, image, 0);
}
