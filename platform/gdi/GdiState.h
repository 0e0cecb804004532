// The gdi service's own records (private to platform/gdi): device contexts, drawing objects,
// bitmaps, the tables that hold them and the lock that guards them.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/InfoDc.h"
#include "platform/gdi/PixelDc.h"
#include "platform/kernel/Types.h"

namespace platform::gdi {

// Pixels: a surface's memory; Information: no pixels; Memory: the bitmap selected into it.
enum class DcKind { Pixels, Information, Memory };

// A device context: where it draws and the state that drawing operations read.
struct DeviceContext {
  DcKind kind = DcKind::Information;
  PixelBuffer pixels{};  // bits null: drawing does nothing; masks filled in for 15..32 bits
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  bool callerDeletes = false;  // made for the program, which frees it with DeleteDC
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;  // kind Memory only
  COLORREF textColor = 0;
  COLORREF backgroundColor = 0;
  int backgroundMode = 0;
  int rop2 = 0;
  int stretchMode = 0;
  UINT textAlign = 0;
  POINT position{};
  POINT brushOrigin{};
  std::vector<InfoDcFill> fills;  // kind Information: solid fills not yet taken
};

enum class ObjectKind { Brush, Pen, Font, Bitmap };

// Styles of brushes and pens.
constexpr int kSolid = 0;
constexpr int kNullBrush = 1;  // BS_NULL
constexpr int kNullPen = 5;    // PS_NULL

// One colour of a bitmap's colour table, in the stored order blue, green, red, unused.
struct TableColour {
  BYTE blue, green, red, reserved;
};

// The pixels of a bitmap. Rows are `stride` bytes apart (a multiple of 4) and stored bottom
// row first unless topDown, as a DIB keeps them.
struct BitmapData {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;  // 1, 4, 8, 15, 16, 24 or 32; 15 is stored in 16 bits
  int stride = 0;
  bool topDown = true;
  bool dibSection = false;  // its bits belong to the program too (bmBits)
  bool alphaByte = false;   // 32 bits: the byte outside the colour masks carries alpha
  DWORD masks[3] = {};      // red, green, blue for 15..32 bits
  int colourCount = 0;      // entries of `colours` in use, up to 2^bitsPerPixel
  std::array<TableColour, 256> colours{};
  std::unique_ptr<BYTE[]> bits;
};

// A brush, pen, font or bitmap. Fonts carry nothing: the system font is the only one.
struct GdiObject {
  ObjectKind kind = ObjectKind::Brush;
  bool stock = false;
  int style = kSolid;
  COLORREF colour = 0;
  int width = 0;
  std::unique_ptr<BitmapData> bitmap{};  // kind Bitmap only
};

// Every call of the service holds the lock for its whole run: gdi never calls out, so one
// operation is one step for any other thread.
std::unique_lock<std::mutex> LockGdi();

// The functions below expect the lock to be held.
// Enters a device context with the state every new context starts with; null when full.
HDC AddDeviceContext(DeviceContext dc);
// The context a handle names, or null.
DeviceContext* DeviceContextOf(HDC dc);
// Removes a context of this kind; a context of another kind stays.
void RemoveDeviceContext(HDC dc, DcKind kind);
// True when some live device context has the object selected.
bool IsSelected(HGDIOBJ object);
// Enters a brush, pen or bitmap made by the program; null when the table is full.
HGDIOBJ AddGdiObject(GdiObject object);
// The object a handle names (stock objects included), or null.
GdiObject* GdiObjectOf(HGDIOBJ object);
// The pixels of a bitmap a handle names, or null.
BitmapData* BitmapOf(HGDIOBJ object);
// The 1 × 1 monochrome bitmap every memory device context starts with; never deleted.
HBITMAP DefaultBitmap();

}  // namespace platform::gdi
