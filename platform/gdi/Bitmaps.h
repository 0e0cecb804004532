// Bitmaps: device-independent sections and display-format bitmaps, filling them from DIB
// rows, describing them and other drawing objects, and stretching pixels between contexts.
#pragma once

#include "platform/kernel/Types.h"

// Compressions of a DIB. Only uncompressed rows and 16/32-bit rows with colour masks are read.
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

// What the colour table of a BITMAPINFO holds: colours (the only kind read here) or palette
// indices.
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;

// Kinds of objects, as GetObjectType answers.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_MEMDC = 10;

// Brush styles, as LOGBRUSH reports them.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;

// The raster operation of a straight copy.
constexpr DWORD SRCCOPY = 0x00CC0020;

// The header of a DIB: a positive height stores the bottom row first, a negative one the top.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;  // colours in the table; 0: all 2^biBitCount for 8 bits and fewer
  DWORD biClrImportant;
};

// One colour-table entry, stored blue first.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// A header and its colour table (or, for BI_BITFIELDS, the red, green and blue masks), which
// runs on past the one entry declared here.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// What GetObjectA tells of a bitmap. bmBits: the pixels of a DIB section, null for others.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// What GetObjectA tells of a pen and of a brush.
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // x is the width
  COLORREF lopnColor;
};
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  std::uintptr_t lbHatch;
};

// A bitmap whose pixels the program reads and writes at *bits, laid out as the header says:
// 1, 4, 8, 16, 24 or 32 bits per pixel, BI_RGB (16 bits: 5-5-5) or BI_BITFIELDS (16 and 32),
// rows of whole 32-bit words, zero-filled. The colour table is read for 8 bits and fewer.
// Null (and *bits null) for any other header, DIB_PAL_COLORS, a file section, or a size beyond
// 32767 pixels a side or 2^26 pixels. The device context is not needed and may be null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// A black bitmap in the device context's format (its depth; 15 and 16 bits 5-5-5 and 5-6-5,
// 24 and 32 bits 8-8-8); null for a depth below 8 or a size beyond the limits above.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Converts `lines` scan lines of a DIB, starting at scan line `start` (scan lines count from the
// bottom row), into the bitmap; the DIB's bottom-left pixel lands on the bitmap's, and what lies
// outside the bitmap is left out. The bits must hold every scan line the header describes.
// Returns the scan lines copied; 0 for an unknown bitmap or a header CreateDIBSection refuses.
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// Writes the BITMAP, LOGPEN or LOGBRUSH of an object into `buffer`, which holds `size` bytes,
// and returns the bytes written; with a null buffer returns the bytes needed. 0 for an unknown
// handle, a font, or a buffer too small.
int GetObjectA(HGDIOBJ object, int size, void* buffer);
// OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_DC or OBJ_MEMDC; 0 for a handle that names none.
DWORD GetObjectType(HGDIOBJ object);

// Copies a rectangle of the source context to one of the destination context, stretching or
// shrinking it as the sizes ask, mirrored where their signs differ. The destination's stretch
// mode chooses the sampling: HALFTONE averages the source pixels each destination pixel covers
// (area-weighted) when shrinking and interpolates between the nearest two (bilinear) when
// growing; the other modes take the nearest source pixel. Only SRCCOPY is done. FALSE when a
// context is unknown, the source has no pixels, a size is 0, the source rectangle leaves the
// source, or just one side is 8-bit (indices are copied only between 8-bit pixels, nearest).
// Destination pixels outside the destination are left out; a context without pixels draws
// nothing and succeeds.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
