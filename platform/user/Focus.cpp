// The program's own moves of the activation and the keyboard focus, and enabling and disabling
// windows, which decides whether they may hold the focus.
#include "platform/user/UserState.h"

using platform::user::Window;
using platform::user::WindowOf;

HWND SetActiveWindow(HWND window) {
  const Window* record = WindowOf(window);
  if (!record || !platform::user::IsTopLevel(*record) || record->destroying) return nullptr;
  HWND previous = GetActiveWindow();
  platform::user::ActivateWindow(window);
  return previous;
}

HWND SetFocus(HWND window) {
  using namespace platform::user;
  HWND previous = GetFocus();
  if (!window) {
    ChangeFocus(nullptr);
    return previous;
  }
  const Window* record = WindowOf(window);
  if (!record || record->destroying || (record->style & WS_DISABLED)) return nullptr;
  // The focus lives in the active window: its top-level window is activated first.
  HWND top = TopLevelOf(window);
  if (top != RememberedActiveWindow()) ActivateWindow(top);
  if (!WindowOf(window) || RememberedActiveWindow() != top) return nullptr;
  ChangeFocus(window);
  return previous;
}

BOOL IsWindowEnabled(HWND window) {
  const Window* record = WindowOf(window);
  return record && !(record->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* record = WindowOf(window);
  if (!record) return FALSE;
  const bool wasDisabled = (record->style & WS_DISABLED) != 0;
  if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
  if (enable) {
    record->style &= ~WS_DISABLED;
  } else {
    // A disabled window takes no keys and no mouse: it gives up the focus and the capture.
    record->style |= WS_DISABLED;
    platform::user::FocusLeaves(window, nullptr);
    platform::user::ReleaseCaptureOf(window);
  }
  if (WindowOf(window)) SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}
