// Bitmap objects: DIB sections, display-format bitmaps, filling them from DIB rows, copies,
// and what GetObjectA and GetObjectType tell of every kind of object.
#include <cstring>

#include "platform/gdi/BitmapMemory.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/ImageFiles.h"

namespace platform::gdi {
namespace {

// Takes no lock: the callers here already hold LockGdi, whose std::mutex cannot be taken twice on
// one thread. A null bitmap, such as a failed NewBitmap, makes no handle.
HBITMAP AddBitmap(std::unique_ptr<BitmapData> bitmap) {
  if (!bitmap) return nullptr;
  GdiObject object{ObjectKind::Bitmap, false, kSolid, 0, 0};
  object.bitmap = std::move(bitmap);
  return AddGdiObject(std::move(object));
}

// Copies an object's description into the caller's buffer, as GetObjectA does for each kind.
template <typename Description>
int Describe(const Description& description, int size, void* buffer) {
  // A null buffer asks only for the size. A buffer that is too short gets nothing, never a cut-off
  // copy.
  constexpr int needed = static_cast<int>(sizeof(Description));
  if (!buffer) return needed;
  if (size < needed) return 0;
  std::memcpy(buffer, &description, sizeof(Description));
  return needed;
}

}  // namespace

// For callers that do not hold the lock yet, such as CreateDIBSection.
HBITMAP AddBitmapObject(std::unique_ptr<BitmapData> bitmap) {
  auto lock = LockGdi();
  return AddBitmap(std::move(bitmap));
}

}  // namespace platform::gdi

using platform::gdi::BitmapData;
using platform::gdi::GdiObject;
using platform::gdi::ObjectKind;

HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD /*offset*/) {
  // Cleared first, so every failing return leaves the caller's pointer null.
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  auto layout = platform::gdi::ReadDibLayout(reinterpret_cast<const BYTE*>(info), platform::gdi::kLongestDibHeader);
  if (!layout) return nullptr;
  std::unique_ptr<BitmapData> bitmap = platform::gdi::NewBitmapLike(*layout);
  if (!bitmap) return nullptr;
  // This flag is what makes GetObjectA report the pixels in bmBits.
  bitmap->dibSection = true;
  // The pixel address is taken before ownership moves into the table. *bits is set only once a
  // handle exists.
  BYTE* pixels = bitmap->bits.get();
  HBITMAP made = platform::gdi::AddBitmapObject(std::move(bitmap));
  if (made && bits) *bits = pixels;
  return made;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // The lock is held across the context lookup and the insertion, which is why AddBitmap is used
  // and not AddBitmapObject.
  auto lock = platform::gdi::LockGdi();
  const platform::gdi::DeviceContext* context = platform::gdi::DeviceContextOf(dc);
  if (!context || context->bitsPerPixel < 8) return nullptr;
  // Always stored top-down; the masks start as the usual ones for the depth.
  std::unique_ptr<BitmapData> bitmap = platform::gdi::NewBitmap(width, height, context->bitsPerPixel, true);
  if (!bitmap) return nullptr;
  // A context over pixels knows its real layout (a 16-bit surface may be 5-5-5).
  if (context->pixels.bits && context->bitsPerPixel > 8) {
    bitmap->masks[0] = context->pixels.redMask;
    bitmap->masks[1] = context->pixels.greenMask;
    bitmap->masks[2] = context->pixels.blueMask;
  }
  return platform::gdi::AddBitmap(std::move(bitmap));
}

int SetDIBits(HDC /*dc*/, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage) {
  if (!bits || !info || usage != DIB_RGB_COLORS) return 0;
  auto layout = platform::gdi::ReadDibLayout(reinterpret_cast<const BYTE*>(info), platform::gdi::kLongestDibHeader);
  if (!layout) return 0;
  // The header is parsed before the lock is taken; the bitmap lookup and the copy run under it.
  auto lock = platform::gdi::LockGdi();
  const GdiObject* record = platform::gdi::GdiObjectOf(bitmap);
  // The stock bitmap is shared by every memory context: nothing writes into it.
  if (!record || record->kind != ObjectKind::Bitmap || record->stock) return 0;
  // CopyDibRows clips to the bitmap, and the scan lines it reports are the result.
  return platform::gdi::CopyDibRows(*layout, static_cast<const BYTE*>(bits), *record->bitmap, start, lines);
}

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
  auto lock = platform::gdi::LockGdi();
  const GdiObject* record = platform::gdi::GdiObjectOf(object);
  if (!record) return 0;
  switch (record->kind) {
    case ObjectKind::Bitmap: {
      const BitmapData& bitmap = *record->bitmap;
      // bmType is 0 and there is 1 plane. A 15-bit bitmap reports 16 bits, the size BitmapStride
      // stores it in. Only DIB sections expose their pixels.
      BITMAP description{0,
                         bitmap.width,
                         bitmap.height,
                         bitmap.stride,
                         1,
                         static_cast<WORD>(bitmap.bitsPerPixel == 15 ? 16 : bitmap.bitsPerPixel),
                         bitmap.dibSection ? bitmap.bits.get() : nullptr};
      return platform::gdi::Describe(description, size, buffer);
    }
    case ObjectKind::Pen: {
      const bool none = record->style == platform::gdi::kNullPen;
      // The pen width goes in lopnWidth.x with y set to 0. Every pen other than the null pen
      // reports as solid.
      LOGPEN description{static_cast<UINT>(none ? PS_NULL : PS_SOLID), {record->width, 0}, record->colour};
      return platform::gdi::Describe(description, size, buffer);
    }
    case ObjectKind::Brush: {
      const bool none = record->style == platform::gdi::kNullBrush;
      // Brushes work the same way, and the hatch is always 0.
      LOGBRUSH description{none ? BS_NULL : BS_SOLID, record->colour, 0};
      return platform::gdi::Describe(description, size, buffer);
    }
    default:
      // Fonts have no description here and give 0.
      return 0;
  }
}

DWORD GetObjectType(HGDIOBJ object) {
  auto lock = platform::gdi::LockGdi();
  // A drawing-object handle is answered by its kind. A kind not listed falls through to the
  // device-context lookup below.
  if (const GdiObject* record = platform::gdi::GdiObjectOf(object)) {
    switch (record->kind) {
      case ObjectKind::Pen:
        return OBJ_PEN;
      case ObjectKind::Brush:
        return OBJ_BRUSH;
      case ObjectKind::Font:
        return OBJ_FONT;
      case ObjectKind::Bitmap:
        return OBJ_BITMAP;
    }
  }
  // Device contexts live in a table of their own, apart from every drawing object's handle.
  const platform::gdi::DeviceContext* context = platform::gdi::DeviceContextOf(reinterpret_cast<HDC>(object));
  if (!context) return 0;
  // Pixel and information contexts both answer OBJ_DC.
  return context->kind == platform::gdi::DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
}

namespace platform {

HBITMAP DuplicateBitmap(HBITMAP bitmap) {
  auto lock = gdi::LockGdi();
  const gdi::BitmapData* original = gdi::BitmapOf(bitmap);
  if (!original) return nullptr;
  // The copy has the same width and depth, hence the same stride, so one memcpy of stride times
  // height copies every row.
  auto copy = gdi::NewBitmap(original->width, original->height, original->bitsPerPixel, original->topDown);
  if (!copy) return nullptr;
  std::memcpy(copy->bits.get(), original->bits.get(),
              static_cast<std::size_t>(original->stride) * static_cast<std::size_t>(original->height));
  // The masks, alpha byte and colour table are carried over. dibSection is not copied, so the copy
  // reports no bmBits.
  std::copy(original->masks, original->masks + 3, copy->masks);
  copy->alphaByte = original->alphaByte;
  copy->colourCount = original->colourCount;
  copy->colours = original->colours;
  // The lock is already held, hence AddBitmap.
  return gdi::AddBitmap(std::move(copy));
}

}  // namespace platform
