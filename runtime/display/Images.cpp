// The image table, loading image files (BMP, icon, then the decoders), lookups and freeing.
#include "runtime/display/Images.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/kernel/File.h"
#include "platform/user/LoadImage.h"
#include "runtime/core/Heaps.h"
#include "runtime/display/ImagesInternal.h"

// Null until StartImages creates it; every lookup, load and free below goes through this table.
ObjectTable* imageTable = nullptr;

namespace {

void* imagesState = nullptr;

// The first two bytes of a file, or none when it cannot be opened or is shorter.
bool StartsWithBm(const char* path, bool& opened) {
  // Set only once CreateFileA succeeds, so the caller can tell a file it cannot open from one that
  // is merely short or not a BMP.
  opened = false;
  HANDLE file = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  opened = true;
  BYTE start[2] = {};
  DWORD read = 0;
  const BOOL ok = ReadFile(file, start, sizeof(start), &read, nullptr);
  CloseHandle(file);
  // A one-byte file reads 1 byte and counts as not a BMP, as does a failed read.
  return ok && read == 2 && start[0] == 'B' && start[1] == 'M';
}

// A BMP file: a DIB section of its own depth, unless that has a palette (8 bits and fewer),
// which is loaded again in the display's format.
bool LoadBmpImage(const char* path, LoadedImage& image) {
  // With LR_CREATEDIBSECTION the bitmap keeps the file's own bit depth, which the check below
  // reads.
  HANDLE bitmap = LoadImageA(ProgramInstance, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  if (!bitmap || !DescribeBitmap(static_cast<HBITMAP>(bitmap), image)) {
    DeleteObject(static_cast<HBITMAP>(bitmap));
    return false;
  }
  if (image.depth <= 8) {
    DeleteObject(static_cast<HBITMAP>(bitmap));
    // Loaded without the DIB-section flag, the bitmap takes a device-compatible format, and
    // describing it again replaces the depth the first load reported.
    bitmap = LoadImageA(ProgramInstance, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!bitmap || !DescribeBitmap(static_cast<HBITMAP>(bitmap), image)) {
      DeleteObject(static_cast<HBITMAP>(bitmap));
      return false;
    }
  }
  image.handle = bitmap;
  return true;
}

bool LoadIconImage(const char* path, LoadedImage& image) {
  HANDLE icon = LoadImageA(ProgramInstance, path, IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
  if (!icon) return false;
  if (!DescribeIcon(static_cast<HICON>(icon), image)) {
    DestroyIcon(static_cast<HICON>(icon));
    return false;
  }
  image.handle = icon;
  return true;
}

bool LoadDecodedImage(const char* path, LoadedImage& image) {
  // kPixelsNone means no decoder accepted the file, so nothing has been created that would need
  // deleting.
  const PixelKind kind = FindPictureDecoder(path, nullptr, 0);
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

bool DescribeBitmap(HBITMAP bitmap, LoadedImage& image) {
  BITMAP description{};
  if (!bitmap || GetObjectA(bitmap, sizeof(description), &description) == 0) return false;
  image.width = description.bmWidth;
  image.height = description.bmHeight;
  image.depth = description.bmBitsPixel;
  return true;
}

bool DescribeIcon(HICON icon, LoadedImage& image) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  // GetIconInfo hands back its own mask and colour bitmaps, which are deleted below whether or not
  // the description worked. A monochrome icon has no colour bitmap, so its description fails and
  // the caller destroys the icon.
  const bool described = DescribeBitmap(info.hbmColor, image);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  image.icon = true;
  return described;
}

void DeleteImageHandle(void* handle) {
  // One handle field holds either a bitmap or an icon, and the object type decides which call
  // frees it.
  if (GetObjectType(static_cast<HGDIOBJ>(handle)) == OBJ_BITMAP)
    DeleteObject(static_cast<HGDIOBJ>(handle));
  else
    DestroyIcon(static_cast<HICON>(handle));
}

std::intptr_t StoreImage(ObjectNumber number, const ObjectAllocation& allocation, const LoadedImage& image,
                         std::uint8_t mode) {
  // When no handle was loaded, the reserved entry is given back, so a failed load leaves no record
  // behind.
  if (!image.handle) {
    ReleaseObject(imageTable, allocation.number);
    return 0;
  }
  auto* record = static_cast<PictureRecord*>(allocation.record);
  // Sizes are cut to 16 bits; a width of 70000 is stored as 4464.
  record->width = static_cast<std::int16_t>(image.width);
  record->height = static_cast<std::int16_t>(image.height);
  record->depth = static_cast<std::uint8_t>(image.depth);
  record->mode = mode;
  record->handle = image.handle;  // the live word, written last
  // A request for any number gets the allocated number back; a request for a chosen number gets
  // the handle as an integer.
  return number == AnyNumber ? allocation.number : reinterpret_cast<std::intptr_t>(image.handle);
}

void StartImages() {
  // Both steps are guarded, so repeated start calls keep the existing table and state.
  if (!imageTable) imageTable = CreateObjectTable(sizeof(PictureRecord), 16, FreePicture);
  if (!imagesState) imagesState = AllocateRecord(kImagesStateBytes, nullptr);
}

void EndImages() {
  if (!imageTable) return;
  // Each entry is freed while the walk is in progress, which deletes its handle and releases its
  // slot.
  BeginObjectWalk(imageTable);
  ObjectNumber number = 0;
  while (NextObject(imageTable, &number)) FreePicture(number);
}

std::intptr_t LoadPictureFile(ObjectNumber number, const char* path) {
  const ObjectAllocation allocation = AllocateObject(imageTable, number);
  // With no record to fill there is nothing to release, and the call returns 0.
  if (!allocation.record) return 0;
  LoadedImage image;
  bool opened = false;
  // A null path leaves both flags false, so the load fails and StoreImage releases the entry.
  const bool bmp = path && StartsWithBm(path, opened);
  // A "BM" file is a BMP or nothing: it never reaches the decoders.
  const bool loaded =
      opened && (bmp ? LoadBmpImage(path, image) : LoadIconImage(path, image) || LoadDecodedImage(path, image));
  // Clears anything a failed loader wrote, such as the icon flag or sizes, so StoreImage sees no
  // handle.
  if (!loaded) image = LoadedImage{};
  return StoreImage(number, allocation, image, 0);
}

std::int32_t IsPicture(ObjectNumber number) { return FindObject(imageTable, number) ? 1 : 0; }

std::int32_t PictureDepth(ObjectNumber number) {
  const auto* record = LookupObjectAs<PictureRecord>(imageTable, number);
  return record ? record->depth : 0;
}

std::int32_t PictureWidth(ObjectNumber number) {
  const auto* record = LookupObjectAs<PictureRecord>(imageTable, number);
  return record ? record->width : 0;
}

std::int32_t PictureHeight(ObjectNumber number) {
  const auto* record = LookupObjectAs<PictureRecord>(imageTable, number);
  return record ? record->height : 0;
}

void* PictureHandle(ObjectNumber number) {
  const auto* record = LookupObjectAs<PictureRecord>(imageTable, number);
  return record ? record->handle : nullptr;
}

void FreePicture(ObjectNumber number) {
  // AnyNumber names no stored entry, so it is ignored.
  if (number == AnyNumber) return;
  auto* record = LookupObjectAs<PictureRecord>(imageTable, number);
  if (!record) return;
  // The GDI handle is freed before its entry, while the record holding it can still be read.
  DeleteImageHandle(record->handle);
  ReleaseObject(imageTable, number);
}
