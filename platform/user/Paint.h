// Painting: update regions, WM_PAINT's begin and end, and device contexts of windows.
// Windows have no pixels of their own: their device contexts report the current screen mode
// (size and depth), and of what is drawn on them only solid fills (a background erased) reach
// the window's picture on the host, when the context is given back.
#pragma once

#include "platform/kernel/Types.h"

// A region of a device: no region objects are made here, so no handle names one.
using HRGN = HGDIOBJ;

// RedrawWindow's options.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;

// What BeginPaint hands the window procedure.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;     // TRUE when the background still needs erasing (WM_ERASEBKGND gave 0)
  RECT rcPaint;    // the update region's bounding rectangle, client coordinates
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

// Adds the rectangle (null: the whole client area), clipped to the client area, to the
// window's update region, which is kept as one bounding rectangle; erase asks for
// WM_ERASEBKGND at the next BeginPaint. A hidden window has nothing to update. A null window
// invalidates every window. FALSE for an unknown window.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// RDW_INVALIDATE adds the rectangle (null: the whole client area) to the update region as
// InvalidateRect does, erasing with RDW_ERASE; RDW_INTERNALPAINT owes the window a WM_PAINT
// even when nothing is invalid. A hidden window has nothing to redraw. FALSE for an unknown
// window and for any region (none exists).
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
// Sends WM_ERASEBKGND when an erase is pending, fills the paint record, validates the window
// and returns the device context to draw with. Null for an unknown window or a null record.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
// Gives back the device context of BeginPaint.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// A device context for the window (null: the screen); null for an unknown window.
HDC GetDC(HWND window);
// Gives back a device context of GetDC; 1 when it was one, else 0.
int ReleaseDC(HWND window, HDC dc);
