// Window rectangles and frames, client areas, moving windows, and the rectangle operations.
#include "platform/user/WindowGeometry.h"

#include <algorithm>

#include "platform/user/Metrics.h"
#include "platform/user/UserState.h"

namespace platform::user {

// Returns the frame's width on each side, not a rectangle. The frame styles are tested in order
// and only the first that matches counts; WS_CAPTION contains WS_DLGFRAME, so a captioned window
// without WS_THICKFRAME gets the dialog-frame width. With the header's values, WS_THICKFRAME plus
// WS_CAPTION gives {4, 23, 4, 4}.
RECT FrameOf(DWORD style, DWORD exStyle) {
  LONG edge = 0;
  if (style & WS_THICKFRAME)
    edge = GetSystemMetrics(SM_CXFRAME);
  else if (style & WS_DLGFRAME)
    edge = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    edge = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  // The caption needs both bits of WS_CAPTION; WS_BORDER alone adds no caption height.
  LONG caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
  return {edge, edge + caption, edge, edge};
}

// The sums run in 64 bits so no edge value can overflow them, and a frame wider than the window
// leaves a size of 0. Example: rect {0, 0, 100, 50} with frame {4, 23, 4, 4} gives {0, 0, 92, 23}.
RECT ClientArea(const Window& window) {
  if (window.style & WS_MINIMIZE) return {0, 0, 0, 0};
  RECT frame = FrameOf(window.style, window.exStyle);
  std::int64_t width = std::int64_t{window.rect.right} - window.rect.left - frame.left - frame.right;
  std::int64_t height = std::int64_t{window.rect.bottom} - window.rect.top - frame.top - frame.bottom;
  return {0, 0, Saturate(std::max<std::int64_t>(width, 0)), Saturate(std::max<std::int64_t>(height, 0))};
}

// The client area's top-left, in the coordinates the window rectangle is kept in; this is the
// point WM_MOVE reports.
POINT MoveOrigin(const Window& window) {
  RECT frame = FrameOf(window.style, window.exStyle);
  return {WrapAdd(window.rect.left, frame.left), WrapAdd(window.rect.top, frame.top)};
}

// Adds the client origin of each ancestor in turn: origin (10, 20) inside a parent whose client
// area starts at (104, 123) on the screen gives (114, 143).
POINT ClientOriginOnScreen(const Window& window) {
  POINT origin = MoveOrigin(window);
  if (const Window* parent = WindowOf(window.parent)) {
    POINT base = ClientOriginOnScreen(*parent);
    return {WrapAdd(origin.x, base.x), WrapAdd(origin.y, base.y)};
  }
  return origin;
}

void PlaceWindow(HWND window, const RECT& rect, DWORD state) {
  Window* record = WindowOf(window);
  if (!record) return;
  constexpr DWORD kStateBits = WS_MAXIMIZE | WS_MINIMIZE;
  // The old state, client size and origin are taken before the record changes, so only what really
  // changed is reported below.
  DWORD oldState = record->style & kStateBits;
  RECT oldClient = ClientArea(*record);
  POINT oldOrigin = MoveOrigin(*record);
  record->style = (record->style & ~kStateBits) | (state & kStateBits);
  record->rect = rect;
  RECT client = ClientArea(*record);
  POINT origin = MoveOrigin(*record);
  DWORD newState = record->style & kStateBits;
  // A state with both bits set matches neither test and is reported as SIZE_RESTORED.
  WPARAM sizeType = newState == WS_MINIMIZE ? SIZE_MINIMIZED : newState == WS_MAXIMIZE ? SIZE_MAXIMIZED : SIZE_RESTORED;
  // The host follows before the window hears of it, so that what it paints lands in place.
  UpdateHostWindows();
  if (newState != oldState || client.right != oldClient.right || client.bottom != oldClient.bottom)
    SendMessageA(window, WM_SIZE, sizeType, PackPoint(client.right, client.bottom));
  if (origin.x != oldOrigin.x || origin.y != oldOrigin.y) {
    // The WM_SIZE handler may have destroyed the window, so it is looked up again and `record` is
    // not used after the first message.
    if (WindowOf(window)) SendMessageA(window, WM_MOVE, 0, PackPoint(origin.x, origin.y));
  }
}

}  // namespace platform::user

using platform::user::Saturate;
using platform::user::Window;
using platform::user::WindowOf;
using platform::user::WrapAdd;

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  Window* record = WindowOf(window);
  if (!record) return FALSE;
  // A negative size counts as 0 and each sum is made in 64 bits: x = 10 with width -5 gives left
  // and right both 10.
  RECT rect{x, y, Saturate(std::int64_t{x} + std::max(width, 0)), Saturate(std::int64_t{y} + std::max(height, 0))};
  // A window moved by the program is where the program put it: no longer maximized, and
  // that is where a later SW_RESTORE brings it back to.
  record->normalRect = rect;
  // Only the minimized bit is kept, so a maximized window comes out restored.
  platform::user::PlaceWindow(window, rect, record->style & WS_MINIMIZE);
  // The messages sent by PlaceWindow may destroy the window, hence the second lookup before
  // repainting.
  record = WindowOf(window);
  if (record && repaint) platform::user::InvalidateWhole(*record, true);
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  const Window* record = WindowOf(window);
  if (!record || !rect) return FALSE;
  POINT base{0, 0};
  // The stored rectangle is in the parent's client coordinates, so a child is shifted by where
  // that client area starts on the screen.
  if (const Window* parent = WindowOf(record->parent)) base = platform::user::ClientOriginOnScreen(*parent);
  *rect = {WrapAdd(record->rect.left, base.x), WrapAdd(record->rect.top, base.y),
           WrapAdd(record->rect.right, base.x), WrapAdd(record->rect.bottom, base.y)};
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  const Window* record = WindowOf(window);
  if (!record || !rect) return FALSE;
  *rect = platform::user::ClientArea(*record);
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  const Window* record = WindowOf(window);
  if (!record || !point) return FALSE;
  POINT origin = platform::user::ClientOriginOnScreen(*record);
  *point = {WrapAdd(point->x, origin.x), WrapAdd(point->y, origin.y)};
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  const Window* record = WindowOf(window);
  if (!record || !point) return FALSE;
  POINT origin = platform::user::ClientOriginOnScreen(*record);
  *point = {WrapAdd(point->x, -std::int64_t{origin.x}), WrapAdd(point->y, -std::int64_t{origin.y})};
  return TRUE;
}

// The inverse of ClientArea for a window that is not minimized: {0, 0, 100, 50} with frame {4, 23,
// 4, 4} becomes {-4, -23, 104, 54}, whose client area is 100 by 50 again.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL /*menu*/, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT frame = platform::user::FrameOf(style, exStyle);
  *rect = {WrapAdd(rect->left, -std::int64_t{frame.left}), WrapAdd(rect->top, -std::int64_t{frame.top}),
           WrapAdd(rect->right, frame.right), WrapAdd(rect->bottom, frame.bottom)};
  return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = {WrapAdd(rect->left, dx), WrapAdd(rect->top, dy), WrapAdd(rect->right, dx), WrapAdd(rect->bottom, dy)};
  return TRUE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}
