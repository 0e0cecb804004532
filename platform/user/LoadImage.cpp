// LoadImageA: the system's shared cursors and icons by number, or the whole file read into
// memory, then a BMP file or the first image of an icon or cursor directory made into a bitmap
// or an icon, every read bounded by the file's size.
#include "platform/user/LoadImage.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageFiles.h"
#include "platform/kernel/File.h"
#include "platform/user/Cursor.h"
#include "platform/user/Screen.h"

namespace {

// Larger than any bitmap the gdi service makes (256 MiB of pixels) with its headers.
constexpr DWORD kMaxImageFileBytes = 300u << 20;

constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr WORD kIconDirectory = 1;
constexpr WORD kCursorDirectory = 2;
// The size of the system's own cursor and icon images.
constexpr int kStockImageSize = 32;

std::uint16_t U16(const BYTE* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
std::uint32_t U32(const BYTE* at) { return std::uint32_t{U16(at)} | std::uint32_t{U16(at + 2)} << 16; }

bool ReadWholeFile(LPCSTR name, std::vector<BYTE>& bytes) {
  HANDLE file =
      CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  bool read = size != INVALID_FILE_SIZE && high == 0 && size <= kMaxImageFileBytes;
  if (read) {
    bytes.resize(size);
    DWORD got = 0;
    read = size == 0 || (ReadFile(file, bytes.data(), size, &got, nullptr) && got == size);
  }
  CloseHandle(file);
  return read;
}

HANDLE LoadBitmapFile(const std::vector<BYTE>& bytes, int width, int height, UINT flags) {
  HBITMAP bitmap = platform::CreateBitmapFromBmpFile(bytes.data(), bytes.size(), (flags & LR_CREATEDIBSECTION) != 0,
                                                     platform::CurrentScreenMode().bitsPerPixel);
  BITMAP description{};
  if (!bitmap || GetObjectA(bitmap, sizeof(description), &description) == 0) return bitmap;
  // Bitmaps are not resampled: a size asked for must be the file's own.
  if ((width != 0 && width != description.bmWidth) || (height != 0 && height != description.bmHeight)) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

// The first image of an icon or cursor directory. A cursor's entry holds its hot spot, which
// CreateIconFromResourceEx takes in front of the image.
HANDLE LoadIconFile(const std::vector<BYTE>& bytes, UINT type, int width, int height) {
  const std::size_t size = bytes.size();
  if (size < kDirectoryBytes + kEntryBytes || U16(&bytes[0]) != 0 || U16(&bytes[4]) == 0) return nullptr;
  const WORD kind = U16(&bytes[2]);
  if (kind != (type == IMAGE_ICON ? kIconDirectory : kCursorDirectory)) return nullptr;
  const BYTE* entry = &bytes[kDirectoryBytes];
  const std::uint32_t offset = U32(entry + 12);
  if (offset > size) return nullptr;
  const std::size_t length = std::min<std::size_t>(U32(entry + 8), size - offset);
  if (kind == kIconDirectory)
    return CreateIconFromResourceEx(&bytes[0] + offset, static_cast<DWORD>(length), TRUE, kIconFormatVersion3, width,
                                    height, LR_DEFAULTCOLOR);
  std::vector<BYTE> image(entry + 4, entry + 8);  // the hot spot's x and y
  image.insert(image.end(), bytes.begin() + offset, bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
  return CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), FALSE, kIconFormatVersion3, width,
                                  height, LR_DEFAULTCOLOR);
}

// A shared system image: the stock cursor or icon of that number. Stock images are never
// freed, so LR_SHARED changes nothing.
HANDLE LoadStockImage(HINSTANCE instance, LPCSTR name, UINT type, int width, int height) {
  if (instance || (width != 0 && width != kStockImageSize) || (height != 0 && height != kStockImageSize))
    return nullptr;
  if (type == IMAGE_CURSOR) return LoadCursorA(nullptr, name);
  if (type == IMAGE_ICON) return LoadIconA(nullptr, name);
  return nullptr;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
  if (!name || type > IMAGE_CURSOR) return nullptr;
  if (!(flags & LR_LOADFROMFILE)) return LoadStockImage(instance, name, type, width, height);
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(name, bytes)) return nullptr;
  if (type == IMAGE_BITMAP) return LoadBitmapFile(bytes, width, height, flags);
  return LoadIconFile(bytes, type, width, height);
}
