// The table of icons made from icon images, and their bitmaps.
#include "platform/user/Icons.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/ImageFiles.h"
#include "platform/user/Screen.h"
#include "platform/user/UserState.h"

namespace {

// One made icon or cursor: its kind, its hot spot, and the colour and mask bitmaps it owns, which
// DestroyIcon deletes with it.
struct Icon {
  bool isIcon;
  POINT hotspot;
  platform::IconBitmaps bitmaps;
};

// Shares its base with the fixed stock icons of LoadIconA, which sit below every generation.
platform::HandleTable<Icon>& Icons() {
  static platform::HandleTable<Icon> table(platform::kIconHandleBase);
  return table;
}

std::uintptr_t ValueOf(HICON icon) { return reinterpret_cast<std::uintptr_t>(icon); }

void DeleteBitmaps(const platform::IconBitmaps& bitmaps) {
  DeleteObject(bitmaps.colour);
  DeleteObject(bitmaps.mask);
}

}  // namespace

bool platform::user::IsMadeIcon(HICON handle) { return Icons().Find(ValueOf(handle)) != nullptr; }

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int width, int height,
                               UINT /*flags*/) {
  if (!bits || (version != kIconFormatVersion2 && version != kIconFormatVersion3)) return nullptr;
  POINT hotspot{};
  if (!icon) {  // a cursor's image starts with its hot spot
    if (size < 4) return nullptr;
    // The hot spot is two little-endian 16-bit values, x then y; bytes 10 0 20 0 give (10, 20).
    // Those 4 bytes are then skipped so that CreateIconBitmaps sees only the image.
    hotspot = {bits[0] | bits[1] << 8, bits[2] | bits[3] << 8};
    bits += 4;
    size -= 4;
  }
  platform::IconBitmaps bitmaps{};
  if (!platform::CreateIconBitmaps(bits, size, platform::CurrentScreenMode().bitsPerPixel, bitmaps)) return nullptr;
  // A nonzero width or height demands that exact size, and a mismatched image is deleted again.
  // Zero accepts any size, which is what CreateIconFromResource passes.
  if ((width != 0 && width != bitmaps.width) || (height != 0 && height != bitmaps.height)) {
    DeleteBitmaps(bitmaps);
    return nullptr;
  }
  // An icon's hot spot is its centre: a 32x32 icon gets (16, 16).
  if (icon) hotspot = {bitmaps.width / 2, bitmaps.height / 2};
  const std::uintptr_t handle = Icons().Add(std::make_unique<Icon>(Icon{icon != FALSE, hotspot, bitmaps}));
  // A handle of 0 means the table took nothing, so the bitmaps have no owner and are deleted here.
  if (!handle) DeleteBitmaps(bitmaps);
  return reinterpret_cast<HICON>(handle);
}

HICON CreateIconFromResource(const BYTE* bits, DWORD size, BOOL icon, DWORD version) {
  return CreateIconFromResourceEx(bits, size, icon, version, 0, 0, LR_DEFAULTCOLOR);
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  const Icon* record = Icons().Find(ValueOf(icon));
  if (!record || !info) return FALSE;
  // The caller gets copies of the bitmaps, so the icon keeps its own. A failed copy returns FALSE.
  HBITMAP colour = platform::DuplicateBitmap(record->bitmaps.colour);
  HBITMAP mask = platform::DuplicateBitmap(record->bitmaps.mask);
  if (!colour || !mask) {
    DeleteObject(colour);
    DeleteObject(mask);
    return FALSE;
  }
  *info = {record->isIcon ? TRUE : FALSE, static_cast<DWORD>(record->hotspot.x), static_cast<DWORD>(record->hotspot.y),
           mask, colour};
  return TRUE;
}

BOOL DestroyIcon(HICON icon) {
  // An unknown or already destroyed handle yields no record and FALSE.
  std::unique_ptr<Icon> record = Icons().Remove(ValueOf(icon));
  if (!record) return FALSE;
  DeleteBitmaps(record->bitmaps);
  return TRUE;
}
