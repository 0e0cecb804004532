// Memory device contexts, and freeing the contexts the program made itself.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiState.h"

using platform::gdi::DcKind;
using platform::gdi::DeviceContext;

HDC CreateCompatibleDC(HDC dc) {
  auto lock = platform::gdi::LockGdi();
  if (dc && !platform::gdi::DeviceContextOf(dc)) return nullptr;
  DeviceContext context;
  context.kind = DcKind::Memory;
  context.callerDeletes = true;
  // What the default 1 × 1 monochrome bitmap makes of it.
  context.width = context.height = context.bitsPerPixel = 1;
  return platform::gdi::AddDeviceContext(context);
}

BOOL DeleteDC(HDC dc) {
  auto lock = platform::gdi::LockGdi();
  const DeviceContext* context = platform::gdi::DeviceContextOf(dc);
  if (!context || !context->callerDeletes) return FALSE;
  platform::gdi::RemoveDeviceContext(dc, context->kind);
  return TRUE;
}
