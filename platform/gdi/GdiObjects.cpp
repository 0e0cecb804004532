// Stock objects, solid brushes, pens, deletion and selection into device contexts.
#include "platform/gdi/GdiObjects.h"

#include <array>

#include "platform/gdi/BitmapMemory.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/HandleTable.h"

namespace platform::gdi {
namespace {

constexpr int kStockCount = SYSTEM_FONT + 1;

// The objects table with the stock objects entered first; they are never removed, so their
// handles stay valid for the whole run and GetStockObject needs no lock.
struct ObjectStore {
  HandleTable<GdiObject> table{kGdiObjectHandleBase};
  std::array<HGDIOBJ, kStockCount> stock{};
  HGDIOBJ defaultBitmap = nullptr;
};

HGDIOBJ Enter(ObjectStore& store, GdiObject object) {
  return reinterpret_cast<HGDIOBJ>(store.table.Add(std::make_unique<GdiObject>(std::move(object))));
}

ObjectStore MakeStore() {
  ObjectStore store;
  auto enter = [&store](int id, ObjectKind kind, int style, COLORREF colour, int width) {
    store.stock[id] = Enter(store, GdiObject{kind, true, style, colour, width});
  };
  enter(WHITE_BRUSH, ObjectKind::Brush, kSolid, RGB(255, 255, 255), 0);
  enter(LTGRAY_BRUSH, ObjectKind::Brush, kSolid, RGB(192, 192, 192), 0);
  enter(GRAY_BRUSH, ObjectKind::Brush, kSolid, RGB(128, 128, 128), 0);
  enter(DKGRAY_BRUSH, ObjectKind::Brush, kSolid, RGB(64, 64, 64), 0);
  enter(BLACK_BRUSH, ObjectKind::Brush, kSolid, RGB(0, 0, 0), 0);
  enter(NULL_BRUSH, ObjectKind::Brush, kNullBrush, 0, 0);
  enter(WHITE_PEN, ObjectKind::Pen, kSolid, RGB(255, 255, 255), 1);
  enter(BLACK_PEN, ObjectKind::Pen, kSolid, RGB(0, 0, 0), 1);
  enter(NULL_PEN, ObjectKind::Pen, kNullPen, 0, 1);
  enter(SYSTEM_FONT, ObjectKind::Font, kSolid, 0, 0);
  GdiObject bitmap{ObjectKind::Bitmap, true, kSolid, 0, 0};
  bitmap.bitmap = NewBitmap(1, 1, 1, true);
  store.defaultBitmap = Enter(store, std::move(bitmap));
  return store;
}

ObjectStore& Store() {
  static ObjectStore store = MakeStore();
  return store;
}

std::uintptr_t ValueOf(HGDIOBJ object) { return reinterpret_cast<std::uintptr_t>(object); }

// Puts a bitmap into a memory context: the context now draws into its pixels and answers for
// its size and depth.
HGDIOBJ SelectBitmap(DeviceContext& context, HGDIOBJ object, const GdiObject& record) {
  if (context.kind != DcKind::Memory || !record.bitmap) return nullptr;
  if (context.bitmap == object) return object;
  // Two contexts drawing into one bitmap would each think they own its pixels.
  if (!record.stock && IsSelected(object)) return nullptr;
  HGDIOBJ previous = context.bitmap;
  const BitmapData& bitmap = *record.bitmap;
  context.bitmap = object;
  context.pixels = DrawablePixels(bitmap);
  context.width = bitmap.width;
  context.height = bitmap.height;
  context.bitsPerPixel = bitmap.bitsPerPixel;
  return previous;
}

}  // namespace

GdiObject* GdiObjectOf(HGDIOBJ object) { return Store().table.Find(ValueOf(object)); }

HGDIOBJ AddGdiObject(GdiObject object) { return Enter(Store(), std::move(object)); }

BitmapData* BitmapOf(HGDIOBJ object) {
  GdiObject* record = GdiObjectOf(object);
  return record && record->kind == ObjectKind::Bitmap ? record->bitmap.get() : nullptr;
}

HBITMAP DefaultBitmap() { return Store().defaultBitmap; }

}  // namespace platform::gdi

using platform::gdi::GdiObject;
using platform::gdi::ObjectKind;

HGDIOBJ GetStockObject(int object) {
  const auto& stock = platform::gdi::Store().stock;
  if (object < 0 || object >= static_cast<int>(stock.size())) return nullptr;
  return stock[static_cast<std::size_t>(object)];  // null for the numbers between the pens and the font
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto lock = platform::gdi::LockGdi();
  return platform::gdi::AddGdiObject(GdiObject{ObjectKind::Brush, false, platform::gdi::kSolid, colour, 0});
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0) return nullptr;
  auto lock = platform::gdi::LockGdi();
  const int drawn = style == PS_NULL ? platform::gdi::kNullPen : platform::gdi::kSolid;
  return platform::gdi::AddGdiObject(GdiObject{ObjectKind::Pen, false, drawn, colour, width == 0 ? 1 : width});
}

BOOL DeleteObject(HGDIOBJ object) {
  auto lock = platform::gdi::LockGdi();
  const GdiObject* record = platform::gdi::GdiObjectOf(object);
  if (!record) return FALSE;
  if (record->stock) return TRUE;
  // A selected object stays alive: the context that uses it would otherwise draw with a
  // handle that names nothing, or into freed pixels.
  if (platform::gdi::IsSelected(object)) return FALSE;
  platform::gdi::Store().table.Remove(reinterpret_cast<std::uintptr_t>(object));
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  auto lock = platform::gdi::LockGdi();
  platform::gdi::DeviceContext* context = platform::gdi::DeviceContextOf(dc);
  const GdiObject* record = platform::gdi::GdiObjectOf(object);
  if (!context || !record) return nullptr;
  if (record->kind == ObjectKind::Bitmap) return platform::gdi::SelectBitmap(*context, object, *record);
  HGDIOBJ* slot = record->kind == ObjectKind::Brush ? &context->brush
                  : record->kind == ObjectKind::Pen ? &context->pen
                                                    : &context->font;
  HGDIOBJ previous = *slot;
  *slot = object;
  return previous;
}
