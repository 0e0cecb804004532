// Clippers: a counted record of the window a primary surface's blits belong to.
#include "platform/ddraw/DDrawObjects.h"
#include "platform/user/Window.h"

using namespace platform::ddraw;

ULONG IDirectDrawClipper::AddRef() {
  // FindClipper answers null for a released or unknown pointer, so such a clipper reports a count
  // of 0.
  Clipper* self = FindClipper(this);
  return self ? ++self->references : 0;
}

ULONG IDirectDrawClipper::Release() {
  Clipper* self = FindClipper(this);
  if (!self) return 0;
  if (--self->references > 0) return self->references;
  // Taken out of the live table before it is freed, so later calls through the same pointer find
  // nothing.
  RemoveClipper(self);
  delete self;
  return 0;
}

HRESULT IDirectDrawClipper::SetHWnd(DWORD flags, HWND window) {
  Clipper* self = FindClipper(this);
  if (!self) return DDERR_INVALIDOBJECT;
  // A null window is accepted and unties the clipper; a non-null one must still be a window.
  if (flags != 0 || (window && !IsWindow(window))) return DDERR_INVALIDPARAMS;
  self->window = window;
  return DD_OK;
}

HRESULT IDirectDrawClipper::GetHWnd(HWND* window) {
  Clipper* self = FindClipper(this);
  if (!self) return DDERR_INVALIDOBJECT;
  if (!window) return DDERR_INVALIDPARAMS;
  *window = self->window;
  return DD_OK;
}
