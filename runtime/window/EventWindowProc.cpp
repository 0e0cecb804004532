// LibraryWindowProc and its event stage: which library window a message belongs to, the events
// recorded for it, commands from menus, controls and accelerators, and messages forwarded to
// gadgets.
#include "platform/gdi/DeviceContext.h"
#include "platform/user/Window.h"
#include "platform/user/WindowGeometry.h"
#include "platform/user/WindowTree.h"
#include "runtime/window/WindowInternals.h"

namespace {

// A control with this identifier stands for a menu item: its commands are menu events.
constexpr std::int32_t kMenuControlId = -10000;

WORD LowWord(WPARAM value) { return static_cast<WORD>(value & 0xFFFF); }
WORD HighWord(WPARAM value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }

// The library window a message belongs to: the window itself or the nearest one above it
// (through GetParent) holding "Rx_WindowID"; its number, or -1 when there is none.
ObjectNumber LibraryWindowNumber(HWND window) {
  for (HWND link = window; link; link = GetParent(link))
    if (HANDLE id = GetPropA(link, kWindowIdProperty)) return reinterpret_cast<std::intptr_t>(id) - 1;
  return -1;
}

void RecordCommand(std::int32_t code, std::int32_t data) {
  if (!WindowLibrary) return;
  WindowLibrary->eventCode = code;
  WindowLibrary->eventData = data;
}

// A WM_COMMAND no gadget took: a control's notification, a menu item, or an accelerator.
void RecordCommandFrom(WPARAM wParam, HWND control) {
  if (control) {
    const auto id = static_cast<std::int32_t>(GetWindowLongA(control, GWL_ID));
    if (id == kMenuControlId) {
      RecordCommand(kMenuEvent, LowWord(wParam));
      return;
    }
    RecordCommand(kGadgetEvent, id);
    if (WindowLibrary) WindowLibrary->eventType = HighWord(wParam);
    return;
  }
  if (HighWord(wParam) == 0) {
    RecordCommand(kMenuEvent, LowWord(wParam));
  } else if (HighWord(wParam) == 1) {
    if (LowWord(wParam) == kNextTabStopCommand)
      CycleFocus(false);
    else if (LowWord(wParam) == kPreviousTabStopCommand)
      CycleFocus(true);
    else
      RecordCommand(kMenuEvent, LowWord(wParam));
  }
}

BOOL SendSysColorChange(HWND window, LPARAM /*data*/) {
  SendMessageA(window, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

}  // namespace

LRESULT EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ObjectNumber number = LibraryWindowNumber(window);
  const auto* record = number == -1 ? nullptr : LookupObjectAs<WindowRecord>(WindowTable, number);
  if (WindowLibrary) WindowLibrary->eventWindow = number;
  switch (message) {
    case WM_MOVE:
    case WM_CLOSE:
      // A library window is closed by the program, never by the user: the request is recorded.
      if (number != -1) QueueWindowEvent(static_cast<std::int32_t>(message), number);
      return 0;
    case WM_SIZE:
      if (!GetPropA(window, kWindowIdProperty)) return 1;
      if (wParam == SIZE_MINIMIZED) return NotHandled;
      QueueWindowEvent(WM_SIZE, number);
      return 0;
    case WM_ACTIVATE:
      if (LowWord(wParam) != WA_INACTIVE) QueueWindowEvent(kActivateEvent, number);
      return 1;
    case WM_ERASEBKGND: {
      LRESULT result = NotHandled;
      if (record && record->backgroundBrush) {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, record->backgroundBrush);
        result = 1;
      }
      QueueWindowEvent(WM_ERASEBKGND, number);
      return result;
    }
    case WM_SYSCOLORCHANGE:
      if (record && !record->mdiClient) EnumChildWindows(window, SendSysColorChange, 0);
      return NotHandled;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      return ForwardToGadget(header ? header->hwndFrom : nullptr, window, message, wParam, lParam);
    }
    case WM_COMMAND: {
      auto control = reinterpret_cast<HWND>(lParam);
      if (ForwardToGadget(control, window, message, wParam, lParam) == NotHandled) RecordCommandFrom(wParam, control);
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return ForwardToGadget(reinterpret_cast<HWND>(lParam), window, message, wParam, lParam);
    default:
      return NotHandled;
  }
}

LRESULT LibraryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = SizingWindowProc(window, message, wParam, lParam);
  if (result != NotHandled) return result;
  result = EventWindowProc(window, message, wParam, lParam);
  return result == NotHandled ? DefWindowProcA(window, message, wParam, lParam) : result;
}
