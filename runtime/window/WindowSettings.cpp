// What the program changes on an open window: its background, whether it stays on top, and
// whether it is maximized or minimized.
#include "platform/gdi/GdiObjects.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowGeometry.h"
#include "runtime/window/WindowInternals.h"

// Returns null for a number that names no window.
HWND WindowHandleOf(ObjectNumber number) {
  const auto* record = LookupObjectAs<WindowRecord>(WindowTable, number);
  return record ? record->window : nullptr;
}

void SetWindowBackground(ObjectNumber number, std::int32_t colour) {
  auto* record = LookupObjectAs<WindowRecord>(WindowTable, number);
  // The same colour returns early, so no brush is remade and nothing is repainted.
  if (!record || record->backgroundColour == colour) return;
  if (record->backgroundBrush) DeleteObject(record->backgroundBrush);
  // The old brush is deleted before the new one is made; -1 leaves no brush, so the class's colour
  // is used.
  record->backgroundBrush = colour == -1 ? nullptr : CreateSolidBrush(static_cast<COLORREF>(colour));
  record->backgroundColour = colour;
  // RDW_ERASE has the whole window's background erased again with the new colour.
  RedrawWindow(record->window, nullptr, nullptr, RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE);
}

void KeepWindowOnTop(ObjectNumber number, std::int32_t flag) {
  const auto* record = LookupObjectAs<WindowRecord>(WindowTable, number);
  // A record that has an MDI client is left alone.
  if (!record || record->mdiClient) return;
  SetWindowPos(record->window, flag ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void SetWindowState(ObjectNumber number, std::uint32_t state) {
  const auto* record = LookupObjectAs<WindowRecord>(WindowTable, number);
  if (!record) return;
  HWND window = record->window;
  HWND mdiClient = record->mdiClient;
  auto windowParameter = reinterpret_cast<WPARAM>(window);
  // Restore and maximize go through the MDI client when the record has one, while minimize always
  // uses ShowWindow directly; any other state does nothing.
  switch (state) {
    case kWindowRestored:
      if (mdiClient)
        SendMessageA(mdiClient, WM_MDIRESTORE, windowParameter, 0);
      else
        ShowWindow(window, SW_RESTORE);
      break;
    case kWindowMaximized:
      if (mdiClient)
        SendMessageA(mdiClient, WM_MDIMAXIMIZE, windowParameter, 0);
      else
        ShowWindow(window, SW_SHOWMAXIMIZED);
      break;
    case kWindowMinimized:
      ShowWindow(window, SW_MINIMIZE);
      break;
    default:
      break;
  }
}
