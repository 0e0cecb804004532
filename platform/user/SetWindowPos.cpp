// SetWindowPos: position, size, the topmost mark, showing and activation in one call.
#include "platform/user/UserState.h"
#include "platform/user/WindowGeometry.h"

namespace {

// Only these four values may stand in for a window handle in insertAfter.
bool IsSpecialPlace(HWND place) {
  return place == HWND_TOP || place == HWND_BOTTOM || place == HWND_TOPMOST || place == HWND_NOTOPMOST;
}

}  // namespace

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  using namespace platform::user;
  Window* record = WindowOf(window);
  if (!record) return FALSE;
  // insertAfter is checked only when the order is to change; a bad one fails before anything
  // changes.
  if (!(flags & SWP_NOZORDER) && !IsSpecialPlace(insertAfter) && !WindowOf(insertAfter)) return FALSE;

  // Only the topmost mark is kept: HWND_TOP, HWND_BOTTOM and window handles change nothing, and
  // child windows are left alone.
  if (!(flags & SWP_NOZORDER) && IsTopLevel(*record)) {
    if (insertAfter == HWND_TOPMOST) record->exStyle |= WS_EX_TOPMOST;
    if (insertAfter == HWND_NOTOPMOST) record->exStyle &= ~WS_EX_TOPMOST;
    UpdateHostWindows();
  }
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT place{x, y};
    // With SWP_NOMOVE the current place is rebuilt; a child's screen position (150,120) under a
    // client origin (100,100) becomes (50,20).
    if (flags & SWP_NOMOVE) {
      place = {rect.left, rect.top};
      if (const Window* parent = WindowOf(record->parent)) {
        POINT origin = ClientOriginOnScreen(*parent);
        place = {WrapAdd(place.x, -std::int64_t{origin.x}), WrapAdd(place.y, -std::int64_t{origin.y})};
      }
    }
    if (flags & SWP_NOSIZE) {
      width = Saturate(std::int64_t{rect.right} - rect.left);
      height = Saturate(std::int64_t{rect.bottom} - rect.top);
    }
    MoveWindow(window, place.x, place.y, width, height, (flags & SWP_NOREDRAW) ? FALSE : TRUE);
  }
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  // Re-read: the window procedure ran inside ShowWindow and may have destroyed the window.
  record = WindowOf(window);
  // Activates any showing top-level window unless SWP_NOACTIVATE is given, even with no show flag.
  if (record && !(flags & SWP_NOACTIVATE) && IsTopLevel(*record) && (record->style & WS_VISIBLE))
    ActivateWindow(window);
  return TRUE;
}
