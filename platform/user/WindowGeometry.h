// Where windows are: moving them, their window and client rectangles, client-to-screen
// conversion, and the rectangle operations that go with them.
//
// Frames: a window's client area is its rectangle less a non-client frame fixed by its style.
//   WS_THICKFRAME: SM_CXFRAME (4) on each side; else WS_DLGFRAME (so also WS_CAPTION):
//   SM_CXDLGFRAME (3); else WS_BORDER: SM_CXBORDER (1); else nothing (a plain WS_POPUP or child).
//   WS_CAPTION adds SM_CYCAPTION (19) above the client area; WS_EX_CLIENTEDGE adds SM_CXEDGE (2)
//   on each side. A minimized window has an empty client area.
#pragma once

#include "platform/kernel/Types.h"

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

// Moves a rectangle by (dx, dy).
BOOL OffsetRect(RECT* rect, int dx, int dy);
// Sets the four edges.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
