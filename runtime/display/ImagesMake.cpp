// Images made rather than loaded: decoded pictures straight into DIB sections, blank
// pictures, and stretched copies.
#include <array>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/user/ScreenDc.h"
#include "runtime/display/ImagesInternal.h"

namespace {

// A header with room for a full colour table, which blank pictures of 8 bits and fewer need.
struct InfoWithTable {
  BITMAPINFOHEADER header;
  std::array<RGBQUAD, 256> colours;
};

// A top-down DIB header of this size and depth, with a grey ramp for palette depths (entry 0 black).
InfoWithTable TopDownHeader(std::int32_t width, std::int32_t height, std::int32_t depth) {
  InfoWithTable info{};
  info.header = {sizeof(BITMAPINFOHEADER), width, -height, 1, static_cast<WORD>(depth), BI_RGB, 0, 0, 0, 0, 0};
  if (depth > 0 && depth <= 8) {
    const int entries = 1 << depth;
    for (int i = 0; i < entries; ++i) {
      const auto grey = static_cast<BYTE>(i * 255 / (entries - 1));
      info.colours[static_cast<std::size_t>(i)] = {grey, grey, grey, 0};
    }
  }
  return info;
}

HBITMAP NewDibSection(HDC screen, std::int32_t width, std::int32_t height, std::int32_t depth, void** pixels) {
  // Sizes are the caller's: a negative height would turn the rows over (and the lowest one
  // cannot be negated).
  if (width <= 0 || height <= 0) return nullptr;
  const InfoWithTable info = TopDownHeader(width, height, depth);
  return CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, pixels, nullptr, 0);
}

// Paints a bitmap black through a memory device context.
void FillBlack(HDC screen, HBITMAP bitmap, std::int32_t width, std::int32_t height) {
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  const RECT all{0, 0, width, height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(memory, previous);
  DeleteDC(memory);
}

// The bitmap a stretched copy goes into: display-compatible for such a picture, else a DIB
// section of the picture's depth when that has no palette, else the display's format.
HBITMAP NewStretchTarget(HDC screen, const PictureRecord& record, std::int32_t width, std::int32_t height) {
  if (record.mode != kPictureDisplayCompatible && record.depth >= 16)
    return NewDibSection(screen, width, height, record.depth, nullptr);
  return CreateCompatibleBitmap(screen, width, height);
}

}  // namespace

HBITMAP BitmapFromDecoder(PixelKind kind, std::int32_t /*mode*/) {
  const std::int32_t width = DecodedPictureWidth();
  const std::int32_t height = DecodedPictureHeight();
  const std::int32_t pitch = kind == kPixelsBgra ? width * 4 : width * 3 + (width & 3);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  void* pixels = nullptr;
  HBITMAP bitmap = screen ? NewDibSection(screen, width, height, kind == kPixelsBgra ? 32 : 24, &pixels) : nullptr;
  // A DIB row of 24 or 32 bits is exactly the decoder's pitch, so the rows go straight in.
  // A decode that fails part-way still gives the picture, as every picture file does. Without
  // a bitmap the decode is still ended (with no rows to write), so the file the search opened
  // is closed.
  DecodePicture(static_cast<std::uint8_t*>(pixels), pitch, 0);
  DeleteDC(screen);
  return bitmap;
}

std::intptr_t NewBlankPicture(ObjectNumber number, std::int32_t width, std::int32_t height, std::int32_t depth) {
  const ObjectAllocation allocation = AllocateObject(imageTable, number);
  if (!allocation.record) return 0;
  LoadedImage image;
  const bool compatible = depth == kDisplayCompatibleDepth;
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bitmap = !screen      ? nullptr
                   : compatible ? CreateCompatibleBitmap(screen, width, height)
                                : NewDibSection(screen, width, height, depth, nullptr);
  if (bitmap && DescribeBitmap(bitmap, image)) {
    FillBlack(screen, bitmap, width, height);
    image.handle = bitmap;
  } else {
    DeleteObject(bitmap);
  }
  DeleteDC(screen);
  return StoreImage(number, allocation, image, compatible ? kPictureDisplayCompatible : 0);
}

std::int32_t StretchPicture(ObjectNumber number, std::int32_t width, std::int32_t height) {
  auto* record = LookupObjectAs<PictureRecord>(imageTable, number);
  if (!record || GetObjectType(static_cast<HGDIOBJ>(record->handle)) != OBJ_BITMAP) return 0;
  if (width == record->width && height == record->height) return 1;
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return 0;
  HBITMAP copy = NewStretchTarget(screen, *record, width, height);
  HDC source = CreateCompatibleDC(screen);
  HDC target = CreateCompatibleDC(screen);
  HGDIOBJ oldSource = SelectObject(source, static_cast<HGDIOBJ>(record->handle));
  HGDIOBJ oldTarget = SelectObject(target, copy);
  SetStretchBltMode(target, HALFTONE);
  SetBrushOrgEx(target, 0, 0, nullptr);
  const BOOL stretched = copy && oldSource && oldTarget &&
                         StretchBlt(target, 0, 0, width, height, source, 0, 0, record->width, record->height, SRCCOPY);
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
  DeleteDC(screen);
  LoadedImage image;
  if (!stretched || !DescribeBitmap(copy, image)) {
    DeleteObject(copy);
    return 0;
  }
  DeleteObject(static_cast<HGDIOBJ>(record->handle));
  record->handle = copy;
  record->width = static_cast<std::int16_t>(image.width);
  record->height = static_cast<std::int16_t>(image.height);
  record->depth = static_cast<std::uint8_t>(image.depth);
  return 1;
}
