// The mouse cursor: its position, its confinement to a rectangle, its display count, and the
// stock icon and cursor handles window classes use.
#pragma once

#include "platform/user/UserTypes.h"

// System icon and cursor names.
constexpr WORD IDI_APPLICATION = 32512;
constexpr WORD IDC_ARROW = 32512;

// Adds 1 (TRUE) or -1 (FALSE) to the display count and returns the new count; the cursor shows
// while the count is at least 0. The count starts at 0.
int ShowCursor(BOOL show);
// Keeps the cursor inside the rectangle (its right and bottom edges excluded), which is first
// cut to the screen; null frees it. The cursor moves inside at once.
BOOL ClipCursor(const RECT* rect);
// The confining rectangle, or the screen's when the cursor is free.
BOOL GetClipCursor(RECT* rect);
// Places the cursor, kept on the screen and inside the confining rectangle.
BOOL SetCursorPos(int x, int y);
// Where the cursor is, in screen coordinates.
BOOL GetCursorPos(POINT* point);

// IDI_APPLICATION (with a null instance) and the program's icon resource 1 (with the program's
// instance) give stock icons; anything else null.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// IDC_ARROW with a null instance gives the stock arrow; anything else null.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
