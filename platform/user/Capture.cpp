// The mouse capture: the one window that receives every mouse message, wherever the cursor is,
// until it lets go or another window takes it.
#include "platform/user/Cursor.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

HWND capture = nullptr;

}  // namespace

void ReleaseCaptureOf(HWND window) {
  if (window && capture == window) ReleaseCapture();
}

void ResetCapture() { capture = nullptr; }

}  // namespace platform::user

HWND SetCapture(HWND window) {
  using platform::user::capture;
  if (!platform::user::WindowOf(window)) return nullptr;
  HWND previous = GetCapture();
  capture = window;
  if (previous && previous != window) SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous = GetCapture();
  platform::user::capture = nullptr;
  if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return platform::user::WindowOf(platform::user::capture) ? platform::user::capture : nullptr; }
