// Where windows are: moving them, their window and client rectangles, frames, conversion
// between client and screen coordinates, and the rectangle operations that go with them.
//
// Frames: a window's client area is its rectangle less a non-client frame fixed by its style.
//   WS_THICKFRAME: SM_CXFRAME (4) on each side; else WS_DLGFRAME (so also WS_CAPTION):
//   SM_CXDLGFRAME (3); else WS_BORDER: SM_CXBORDER (1); else nothing (a plain WS_POPUP or child).
//   WS_CAPTION adds SM_CYCAPTION (19) above the client area; WS_EX_CLIENTEDGE adds SM_CXEDGE (2)
//   on each side. A minimized window has an empty client area.
#pragma once

#include "platform/kernel/Types.h"

// Where SetWindowPos puts a window among the others.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// SetWindowPos options.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Moves and sizes a window (coordinates of the parent's client area for a child, else of the
// screen; negative sizes count as 0). Sends WM_MOVE when the client area moved and WM_SIZE
// when it changed size; with repaint the whole client area is invalidated and erased.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// The window's rectangle on the screen, frame included.
BOOL GetWindowRect(HWND window, RECT* rect);
// The client area: (0, 0, client width, client height).
BOOL GetClientRect(HWND window, RECT* rect);
// Turns a point of the window's client area into screen coordinates.
BOOL ClientToScreen(HWND window, POINT* point);
// Turns a point on the screen into coordinates of the window's client area.
BOOL ScreenToClient(HWND window, POINT* point);

// Grows a client rectangle into the window rectangle a window of that style needs, by the
// frame described above. Windows here have no menu bar, so `menu` changes nothing. FALSE for a
// null rectangle.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// The same without extended styles.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

// Moves, sizes and shows a window in one call, as MoveWindow (with repaint unless
// SWP_NOREDRAW) and ShowWindow would; SWP_NOMOVE and SWP_NOSIZE keep the position or the size.
// Unless SWP_NOZORDER, HWND_TOPMOST gives a top-level window WS_EX_TOPMOST and HWND_NOTOPMOST
// takes it away; other places change nothing, as windows keep no stacking order here. Unless
// SWP_NOACTIVATE, a shown top-level window is activated. FALSE for an unknown window, or an
// unknown window given as the place.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// Moves a rectangle by (dx, dy).
BOOL OffsetRect(RECT* rect, int dx, int dy);
// Sets the four edges.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
