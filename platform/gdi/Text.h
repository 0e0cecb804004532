// Text in the system font: drawing bytes of the Windows-1251 code page, measuring them, and the
// font's metrics.
#pragma once

#include "platform/kernel/Types.h"

// A width and a height in pixels.
struct SIZE {
  LONG cx;
  LONG cy;
};

// What GetTextMetricsA tells of the font.
struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

// The character set of the Windows-1251 code page.
constexpr BYTE RUSSIAN_CHARSET = 204;

// Draws `count` bytes of text, each the glyph of its Windows-1251 character, in the text colour
// mixed by the ROP2 mode (R2_NOT inverts what the glyph covers). The reference point is (x, y),
// or the current position with TA_UPDATECP, which then moves by the text's width (left
// alignment: to its right end; right alignment: to its left end). With OPAQUE the text's cell
// (its width × the 16-pixel line) is first filled with the background colour. A context
// without pixels draws nothing but moves the position. FALSE for an unknown context, a
// negative count, null text with a positive count, or when the font file cannot be had.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// The width of `count` bytes of text and the line height (16). FALSE as for TextOutA.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size);
// The font's metrics: height 16, ascent 13, descent 3, the average width (that of "x").
// FALSE for an unknown context or when the font file cannot be had.
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
