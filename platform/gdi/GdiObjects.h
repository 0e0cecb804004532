// Drawing objects: the stock brushes, pens and font, solid brushes, pens, and their selection
// into device contexts.
#pragma once

#include "platform/kernel/Types.h"

// Stock objects, for GetStockObject.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;

// A colour with red in the low byte: 0x00BBGGRR.
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return COLORREF{red} | COLORREF{green} << 8 | COLORREF{blue} << 16;
}
// A colour that names an entry of an 8-bit palette rather than a red, green and blue.
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Pen styles. Dashed and dotted pens draw solid lines here.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// One of the stock objects above; null for any other number. Stock objects are never deleted.
HGDIOBJ GetStockObject(int object);
// A brush that fills with one colour; DeleteObject frees it.
HBRUSH CreateSolidBrush(COLORREF colour);
// A pen of a style above; width 0 or 1 draws one pixel wide. Null for an unknown style or a
// negative width. DeleteObject frees it.
HPEN CreatePen(int style, int width, COLORREF colour);
// Frees a brush, pen or bitmap made by the program. FALSE for an unknown handle and for a brush still selected
// into a device context (the context keeps using it); TRUE, doing nothing, for a stock object.
BOOL DeleteObject(HGDIOBJ object);
// Makes a brush, pen, font or bitmap the device context's current one of its kind and returns
// the one it replaces; null when either handle names nothing. A bitmap goes only into a memory
// device context (CreateCompatibleDC), and into one at a time: null otherwise.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
