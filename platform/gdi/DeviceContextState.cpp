// Capabilities and drawing state of device contexts: colours, modes, alignment, positions.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiState.h"

using platform::gdi::DeviceContext;
using platform::gdi::DeviceContextOf;
using platform::gdi::LockGdi;

// An unknown context and an unknown index both give 0. PLANES is 1 for any known context.
int GetDeviceCaps(HDC dc, int index) {
  auto lock = LockGdi();
  const DeviceContext* context = DeviceContextOf(dc);
  if (!context) return 0;
  switch (index) {
    case BITSPIXEL: return context->bitsPerPixel;
    case HORZRES: return context->width;
    case VERTRES: return context->height;
    case PLANES: return 1;
    default: return 0;
  }
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  auto lock = LockGdi();
  DeviceContext* context = DeviceContextOf(dc);
  // Any colour is accepted; only an unknown context fails.
  if (!context) return CLR_INVALID;
  COLORREF previous = context->textColor;
  context->textColor = colour;
  return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  auto lock = LockGdi();
  DeviceContext* context = DeviceContextOf(dc);
  if (!context) return CLR_INVALID;
  COLORREF previous = context->backgroundColor;
  context->backgroundColor = colour;
  return previous;
}

int SetBkMode(HDC dc, int mode) {
  auto lock = LockGdi();
  DeviceContext* context = DeviceContextOf(dc);
  // Only modes 1 and 2 are ever stored, so a previous mode is never 0, and 0 can mark failure.
  if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = context->backgroundMode;
  context->backgroundMode = mode;
  return previous;
}

int SetROP2(HDC dc, int mix) {
  auto lock = LockGdi();
  DeviceContext* context = DeviceContextOf(dc);
  // The mix must lie in 1 to 16. As with SetBkMode, a stored mix is never 0, so 0 marks failure.
  if (!context || mix < R2_BLACK || mix > R2_WHITE) return 0;
  int previous = context->rop2;
  context->rop2 = mix;
  return previous;
}

UINT SetTextAlign(HDC dc, UINT align) {
  auto lock = LockGdi();
  DeviceContext* context = DeviceContextOf(dc);
  // Only the update flag and the horizontal and vertical choices exist.
  if (!context || (align & ~(TA_UPDATECP | TA_CENTER | TA_BASELINE)) != 0) return GDI_ERROR;
  UINT previous = context->textAlign;
  context->textAlign = align;
  return previous;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  auto lock = LockGdi();
  DeviceContext* context = DeviceContextOf(dc);
  if (!context) return FALSE;
  // The old position is written out before it is replaced.
  if (previous) *previous = context->position;
  context->position = {x, y};
  return TRUE;
}

int SetStretchBltMode(HDC dc, int mode) {
  auto lock = LockGdi();
  DeviceContext* context = DeviceContextOf(dc);
  // Modes 1 to 4 are accepted. The mode is stored only after the check, so a refused mode leaves
  // the old one in place.
  if (!context || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int previous = context->stretchMode;
  context->stretchMode = mode;
  return previous;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
  auto lock = LockGdi();
  DeviceContext* context = DeviceContextOf(dc);
  if (!context) return FALSE;
  if (previous) *previous = context->brushOrigin;
  context->brushOrigin = {x, y};
  return TRUE;
}
