// The system font (private to platform/gdi): DejaVu Sans Bold drawn by FreeType in one colour
// without smoothing, one glyph per byte of the Windows-1251 code page, kept once made.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kernel/Types.h"

namespace platform::gdi {

// The font's cell: 16 pixels a line, the baseline 13 below the top.
constexpr int kLineHeight = 16;
constexpr int kAscent = 13;
constexpr int kDescent = 3;
// The pixel size given to FreeType: at 11 the lowercase letters average 7 pixels across.
constexpr int kFontPixelSize = 11;

// Where the font file is looked for: the DejaVu fonts every Debian system with fonts-dejavu-core has.
constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One glyph as drawn: `ink` holds width × rows bytes, 1 where the glyph covers the pixel.
struct Glyph {
  int advance = 0;  // how far the pen moves right
  int left = 0;     // from the pen to the first column
  int top = 0;      // from the baseline up to the first row
  int width = 0;
  int rows = 0;
  std::vector<BYTE> ink;
};

// The functions below expect the gdi lock to be held.
// True once the font file has been opened; a missing or unreadable file gives false, and text
// is then neither measured nor drawn.
bool SystemFontReady();
// The glyph of a code-page byte (the missing-glyph box for one the font lacks); the font must be
// ready.
const Glyph& GlyphOf(BYTE byte);
// The width of `count` bytes of text, the sum of their advances; the font must be ready.
std::int64_t TextWidth(const char* text, int count);

}  // namespace platform::gdi
