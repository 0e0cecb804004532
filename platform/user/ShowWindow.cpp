// ShowWindow: visibility, the maximized / minimized / normal state, and the activation that
// comes with showing a top-level window.
#include "platform/user/Screen.h"
#include "platform/user/UserState.h"

namespace platform::user {
namespace {

enum class Placement { Keep, Normal, Maximized, Minimized };

struct Command {
  Placement placement;
  bool activate;
};

// What each showing command does.
Command CommandOf(int command) {
  switch (command) {
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT: return {Placement::Normal, true};
    case SW_SHOWMINIMIZED: return {Placement::Minimized, true};
    case SW_SHOWMAXIMIZED: return {Placement::Maximized, true};
    case SW_SHOWNOACTIVATE: return {Placement::Normal, false};
    case SW_SHOW: return {Placement::Keep, true};
    case SW_SHOWNA: return {Placement::Keep, false};
    default: return {Placement::Minimized, false};  // SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE
  }
}

// What a maximized window covers: the screen mode now in force (so maximizing again after a
// mode change follows the new mode), or a child's parent's client area.
RECT MaximizedRect(const Window& window) {
  if (const Window* parent = WindowOf(window.parent)) return ClientArea(*parent);
  ScreenMode screen = CurrentScreenMode();
  return {0, 0, screen.width, screen.height};
}

void ApplyPlacement(HWND window, Placement placement) {
  Window* record = WindowOf(window);
  if (!record || placement == Placement::Keep) return;
  if (!(record->style & (WS_MAXIMIZE | WS_MINIMIZE))) record->normalRect = record->rect;
  switch (placement) {
    case Placement::Maximized: PlaceWindow(window, MaximizedRect(*record), WS_MAXIMIZE); break;
    case Placement::Minimized: PlaceWindow(window, record->rect, WS_MINIMIZE); break;
    default: PlaceWindow(window, record->normalRect, 0); break;
  }
}

BOOL Hide(HWND window) {
  if (!(WindowOf(window)->style & WS_VISIBLE)) return FALSE;
  SendMessageA(window, WM_SHOWWINDOW, FALSE, 0);
  if (Window* record = WindowOf(window)) {
    record->style &= ~WS_VISIBLE;
    Validate(*record);
    PassActivationFrom(window);
  }
  return TRUE;
}

// Everything ShowWindow does but telling the host.
BOOL ChangeShowState(HWND window, int command) {
  Window* record = WindowOf(window);
  if (!record || record->destroying || command < SW_HIDE || command > SW_FORCEMINIMIZE) return FALSE;
  if (command == SW_HIDE) return Hide(window);

  bool wasVisible = record->style & WS_VISIBLE;
  RECT oldClient = ClientArea(*record);
  if (!wasVisible) {
    SendMessageA(window, WM_SHOWWINDOW, TRUE, 0);
    if (!(record = WindowOf(window))) return FALSE;
    record->style |= WS_VISIBLE;
  }
  Command what = CommandOf(command);
  if (what.activate && IsTopLevel(*record)) ActivateWindow(window);
  ApplyPlacement(window, what.placement);
  if (!(record = WindowOf(window))) return wasVisible;
  if (what.placement == Placement::Minimized && !what.activate) PassActivationFrom(window);
  if (!(record = WindowOf(window))) return wasVisible;
  RECT client = ClientArea(*record);
  // Newly shown or resized windows are painted whole.
  if (!wasVisible)
    InvalidateWithChildren(window, true);
  else if (client.right != oldClient.right || client.bottom != oldClient.bottom)
    InvalidateWhole(*record, true);
  return wasVisible ? TRUE : FALSE;
}

}  // namespace
}  // namespace platform::user

BOOL ShowWindow(HWND window, int command) {
  const BOOL wasVisible = platform::user::ChangeShowState(window, command);
  platform::user::UpdateHostWindows();
  return wasVisible;
}
