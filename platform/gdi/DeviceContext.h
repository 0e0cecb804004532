// What a device context tells and keeps: its capabilities, its drawing state (colours, modes,
// alignment, current position), memory contexts, filling rectangles and drawing rectangles.
#pragma once

#include "platform/kernel/Types.h"

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Mixes of a pen or brush with the pixels under it (SetROP2), R2_BLACK 1 to R2_WHITE 16.
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

// Text alignment flags.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

constexpr UINT GDI_ERROR = 0xFFFFFFFF;

// Stretch modes (SetStretchBltMode): the first three take the nearest source pixel here.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// One capability: bits per pixel, width and height in pixels, planes (1). 0 for an unknown
// index or device context. A window's context answers for the current screen mode.
int GetDeviceCaps(HDC dc, int index);

// Each setter returns the previous value, or its error value (CLR_INVALID, 0, GDI_ERROR) when
// the device context or the new value is invalid, in which case nothing changes.
// The colour text is drawn in.
COLORREF SetTextColor(HDC dc, COLORREF colour);
// The colour behind text and patterns in OPAQUE mode.
COLORREF SetBkColor(HDC dc, COLORREF colour);
// TRANSPARENT or OPAQUE.
int SetBkMode(HDC dc, int mode);
// How pens and brushes mix with the pixels, R2_BLACK to R2_WHITE.
int SetROP2(HDC dc, int mix);
// TA_* flags: horizontal and vertical reference point, and whether text moves the position.
UINT SetTextAlign(HDC dc, UINT align);
// Moves the current position; the previous one goes to `previous` when it is not null.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// How StretchBlt samples, BLACKONWHITE to HALFTONE.
int SetStretchBltMode(HDC dc, int mode);
// The origin of brush patterns; the previous one goes to `previous` when it is not null. Our
// brushes are solid, so it changes no pixel.
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);

// A memory device context: it draws into the bitmap selected into it, and starts with a 1 × 1
// monochrome bitmap, which nothing draws into. The reference context (or null) is only checked.
HDC CreateCompatibleDC(HDC dc);
// Frees a context made by CreateCompatibleDC or CreateDCA; its bitmap is free to select or
// delete again. FALSE for any other handle, such as a context a surface or window lent.
BOOL DeleteDC(HDC dc);

// Fills the rectangle (right and bottom edges excluded) with the brush, clipped to the pixels.
// The raster operation does not apply. A device context without pixels and the null brush
// draw nothing and succeed; an unknown device context or brush, or a null rectangle, fail (0).
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Outlines the rectangle (right and bottom edges excluded) with the pen, its width drawn inward,
// and fills the inside with the brush, both mixed by the ROP2 mode and clipped to the pixels.
// A null pen leaves the brush the whole rectangle; a null brush leaves the inside as it was.
// FALSE for an unknown device context.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
