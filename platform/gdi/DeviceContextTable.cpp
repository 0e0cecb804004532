// The table of device contexts: contexts over pixels, information and memory contexts, their start state.
#include <cstdint>
#include <utility>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/InfoDc.h"
#include "platform/gdi/PixelEncoding.h"

namespace platform::gdi {
namespace {

// One mutex guards the context table and the drawing state; LockGdi hands it out. It is a plain
// std::mutex, so one thread must not take it twice.
std::mutex gdiLock;

HandleTable<DeviceContext>& Table() {
  // Context handles are numbered from kDeviceContextHandleBase, a range of their own that
  // GetObjectType relies on to tell contexts from drawing objects.
  static HandleTable<DeviceContext> table(kDeviceContextHandleBase);
  return table;
}

std::uintptr_t ValueOf(HDC dc) { return reinterpret_cast<std::uintptr_t>(dc); }

// The state a context starts with, as a fresh context from GetDC: white brush, black pen,
// system font, black text on white, opaque, copy mix, left/top alignment, position (0, 0).
void ResetState(DeviceContext& dc) {
  // Only memory contexts get the default bitmap; other kinds keep the bitmap field they came with.
  if (dc.kind == DcKind::Memory) dc.bitmap = DefaultBitmap();
  dc.brush = GetStockObject(WHITE_BRUSH);
  dc.pen = GetStockObject(BLACK_PEN);
  dc.font = GetStockObject(SYSTEM_FONT);
  dc.textColor = RGB(0, 0, 0);
  dc.backgroundColor = RGB(255, 255, 255);
  dc.backgroundMode = 2;  // OPAQUE
  dc.rop2 = 13;           // R2_COPYPEN
  dc.stretchMode = 1;     // BLACKONWHITE
  dc.textAlign = 0;       // TA_LEFT | TA_TOP | TA_NOUPDATECP
  dc.position = {0, 0};
  dc.brushOrigin = {0, 0};
}

// Sizes and depths that are zero or negative are stored as 0. The record is built before the lock,
// which is taken only for the insertion.
HDC AddInfoDc(int width, int height, int bitsPerPixel, bool callerDeletes) {
  DeviceContext dc;
  dc.kind = DcKind::Information;
  dc.width = width > 0 ? width : 0;
  dc.height = height > 0 ? height : 0;
  dc.bitsPerPixel = bitsPerPixel > 0 ? bitsPerPixel : 0;
  dc.callerDeletes = callerDeletes;
  auto lock = LockGdi();
  return AddDeviceContext(dc);
}

}  // namespace

std::unique_lock<std::mutex> LockGdi() { return std::unique_lock(gdiLock); }

HDC AddDeviceContext(DeviceContext dc) {
  // Every new context starts from the same state, whatever drawing fields the caller set. The
  // caller must hold LockGdi.
  ResetState(dc);
  // The record is copied into a heap object that the table owns, and its table handle becomes the
  // HDC.
  return reinterpret_cast<HDC>(Table().Add(std::make_unique<DeviceContext>(dc)));
}

// Takes no lock: the callers here take LockGdi first. Null for a handle the table does not hold.
DeviceContext* DeviceContextOf(HDC dc) { return Table().Find(ValueOf(dc)); }

void RemoveDeviceContext(HDC dc, DcKind kind) {
  DeviceContext* record = DeviceContextOf(dc);
  // The kind must match, so DeletePixelDc cannot remove an information or memory context.
  if (record && record->kind == kind) Table().Remove(ValueOf(dc));
}

bool IsSelected(HGDIOBJ object) {
  // Scans every context, so the cost grows with the number of contexts. A match in any of the four
  // slots counts.
  for (std::uintptr_t handle : Table().Handles()) {
    const DeviceContext* dc = Table().Find(handle);
    if (dc->brush == object || dc->pen == object || dc->font == object || dc->bitmap == object) return true;
  }
  return false;
}

}  // namespace platform::gdi

namespace platform {

using gdi::DcKind;

HDC CreatePixelDc(const PixelBuffer& pixels) {
  // CheckedPixels checks the layout; a buffer it rejects makes no context.
  std::optional<PixelBuffer> checked = gdi::CheckedPixels(pixels);
  if (!checked) return nullptr;
  gdi::DeviceContext dc;
  dc.kind = DcKind::Pixels;
  dc.pixels = *checked;
  dc.width = checked->width;
  dc.height = checked->height;
  dc.bitsPerPixel = checked->bitsPerPixel;
  auto lock = gdi::LockGdi();
  return gdi::AddDeviceContext(dc);
}

bool IsPixelDc(HDC dc) {
  auto lock = gdi::LockGdi();
  const gdi::DeviceContext* record = gdi::DeviceContextOf(dc);
  return record && record->kind == DcKind::Pixels;
}

void DeletePixelDc(HDC dc) {
  auto lock = gdi::LockGdi();
  gdi::RemoveDeviceContext(dc, DcKind::Pixels);
}

HDC CreateInfoDc(int width, int height, int bitsPerPixel) { return gdi::AddInfoDc(width, height, bitsPerPixel, false); }

// Differs from CreateInfoDc only in passing callerDeletes as true.
HDC CreateScreenDc(int width, int height, int bitsPerPixel) { return gdi::AddInfoDc(width, height, bitsPerPixel, true); }

bool IsInfoDc(HDC dc) {
  auto lock = gdi::LockGdi();
  const gdi::DeviceContext* record = gdi::DeviceContextOf(dc);
  return record && record->kind == DcKind::Information;
}

std::vector<InfoDcFill> TakeInfoDcFills(HDC dc) {
  auto lock = gdi::LockGdi();
  gdi::DeviceContext* record = gdi::DeviceContextOf(dc);
  // Empty for a handle that is not an information context.
  if (!record || record->kind != DcKind::Information) return {};
  // std::exchange hands over the collected fills and leaves an empty list, so each fill is taken
  // only once.
  return std::exchange(record->fills, {});
}

void DeleteInfoDc(HDC dc) {
  auto lock = gdi::LockGdi();
  gdi::RemoveDeviceContext(dc, DcKind::Information);
}

}  // namespace platform
