// The mouse cursor: its position, its confinement to a rectangle, its display count and shape,
// the mouse capture, and the stock icon and cursor handles window classes use.
#pragma once

#include "platform/user/UserTypes.h"

// System icon and cursor names (the same numbers name the system's shared cursor images).
constexpr WORD IDI_APPLICATION = 32512;
constexpr WORD IDC_ARROW = 32512;
constexpr WORD IDC_SIZENWSE = 32642;
constexpr WORD IDC_SIZENESW = 32643;
constexpr WORD IDC_SIZEWE = 32644;
constexpr WORD IDC_SIZENS = 32645;
constexpr WORD IDC_SIZEALL = 32646;

// Adds 1 (TRUE) or -1 (FALSE) to the display count and returns the new count; the cursor shows
// while the count is at least 0. The count starts at 0.
int ShowCursor(BOOL show);
// Keeps the cursor inside the rectangle (its right and bottom edges excluded), which is first
// cut to the screen; null frees it. The cursor moves inside at once.
BOOL ClipCursor(const RECT* rect);
// The confining rectangle, or the screen's when the cursor is free.
BOOL GetClipCursor(RECT* rect);
// Places the cursor, kept on the screen and inside the confining rectangle. When it moved, a
// WM_MOUSEMOVE is posted as for the host's own motion.
BOOL SetCursorPos(int x, int y);
// Where the cursor is, in screen coordinates.
BOOL GetCursorPos(POINT* point);

// Gives the cursor a shape (null: none) and returns the previous one; a handle that names no
// icon or cursor is refused (null, no change). The arrow until changed.
HCURSOR SetCursor(HCURSOR cursor);
// The cursor's shape.
HCURSOR GetCursor();

// Sends every mouse message to the window, wherever the cursor is, and returns the window that
// had the capture. A window losing the capture to another hears WM_CAPTURECHANGED (lParam: the
// new one). Null, changing nothing, for an unknown window.
HWND SetCapture(HWND window);
// Ends the capture; the window that had it hears WM_CAPTURECHANGED with lParam 0.
BOOL ReleaseCapture();
// The window holding the capture, or null.
HWND GetCapture();

// IDI_APPLICATION (with a null instance) and the program's icon resource 1 (with the program's
// instance) give stock icons; anything else null.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// The IDC_ cursors above, with a null instance, give stock cursors; anything else null.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
