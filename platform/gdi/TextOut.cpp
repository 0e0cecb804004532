// Drawing, measuring and describing text in the system font.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiState.h"
#include "platform/gdi/PixelEncoding.h"
#include "platform/gdi/SystemFont.h"
#include "platform/gdi/Text.h"

namespace {

using platform::PixelBuffer;
using platform::gdi::DeviceContext;

// Saturates a 64-bit pixel count to the LONG range, so a very long text or a far-off position
// gives LONG's extreme value instead of wrapping.
LONG ClampToLong(std::int64_t value) {
  return static_cast<LONG>(
      std::clamp<std::int64_t>(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

// Fills the text's cell with the background colour; the ROP2 mode does not apply to it.
void FillCell(const PixelBuffer& pixels, COLORREF colour, std::int64_t left, std::int64_t top, std::int64_t width) {
  const std::uint32_t value = platform::gdi::EncodeColour(pixels, colour);
  // Both edges are clamped into the buffer, so a cell wholly outside gives an empty range and
  // stores nothing; e.g. left -5 and width 20 on a 10-pixel-wide buffer fill columns 0 to 9.
  const int x0 = static_cast<int>(std::clamp<std::int64_t>(left, 0, pixels.width));
  const int x1 = static_cast<int>(std::clamp<std::int64_t>(left + width, 0, pixels.width));
  const int y0 = static_cast<int>(std::clamp<std::int64_t>(top, 0, pixels.height));
  // The cell is always kLineHeight rows tall, starting at top, whatever the glyphs' own extents.
  const int y1 = static_cast<int>(std::clamp<std::int64_t>(top + platform::gdi::kLineHeight, 0, pixels.height));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) platform::gdi::StorePixel(pixels, x, y, value);
}

// Mixes the ink of one glyph whose pen position is (penX, baseline) into the pixels.
void DrawGlyph(const DeviceContext& context, const platform::gdi::Glyph& glyph, std::uint32_t value, std::int64_t penX,
               std::int64_t baseline) {
  const PixelBuffer& pixels = context.pixels;
  for (int row = 0; row < glyph.rows; ++row) {
    // glyph.top counts upward from the baseline, so the glyph's first row lies that far above it;
    // e.g. baseline 13 and top 10 put row 0 at y 3.
    const std::int64_t y = baseline - glyph.top + row;
    if (y < 0 || y >= pixels.height) continue;
    for (int column = 0; column < glyph.width; ++column) {
      const std::int64_t x = penX + glyph.left + column;
      // Ink is stored row by row, width bytes per row; a pixel outside the buffer or without ink
      // is skipped, so only covered pixels are touched.
      if (x < 0 || x >= pixels.width || !glyph.ink[static_cast<std::size_t>(row * glyph.width + column)]) continue;
      const int px = static_cast<int>(x), py = static_cast<int>(y);
      // Each covered pixel is read, combined with the text colour under the context's ROP2 mode,
      // and written back.
      platform::gdi::StorePixel(
          pixels, px, py,
          platform::gdi::MixPixel(pixels, context.rop2, value, platform::gdi::LoadPixel(pixels, px, py)));
    }
  }
}

void DrawText(const DeviceContext& context, const char* text, int count, std::int64_t left, std::int64_t top,
              std::int64_t width) {
  const PixelBuffer& pixels = context.pixels;
  // The background goes down before any glyph, so the glyphs are mixed over the filled cell rather
  // than under it.
  if (context.backgroundMode == OPAQUE) FillCell(pixels, context.backgroundColor, left, top, width);
  const std::uint32_t value = platform::gdi::EncodeColour(pixels, context.textColor);
  std::int64_t penX = left;
  for (int i = 0; i < count; ++i) {
    // Glyphs only move right from here; a few pixels of overhang to the left are allowed for.
    if (penX - platform::gdi::kLineHeight > pixels.width) break;
    // The cast makes bytes above 0x7F select glyphs 128 to 255 even where char is signed.
    const platform::gdi::Glyph& glyph = platform::gdi::GlyphOf(static_cast<BYTE>(text[i]));
    DrawGlyph(context, glyph, value, penX, top + platform::gdi::kAscent);
    penX += glyph.advance;
  }
}

}  // namespace

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  // Arguments are checked before the lock is taken; a zero count with null text passes and only
  // moves the position.
  if (count < 0 || (count > 0 && !text)) return FALSE;
  auto lock = platform::gdi::LockGdi();
  DeviceContext* context = platform::gdi::DeviceContextOf(dc);
  if (!context || !platform::gdi::SystemFontReady()) return FALSE;
  // The width is needed even when nothing is drawn, for alignment and for moving the current
  // position.
  const std::int64_t width = platform::gdi::TextWidth(text, count);
  const bool update = (context->textAlign & TA_UPDATECP) != 0;
  const std::int64_t referenceX = update ? context->position.x : x;
  const std::int64_t referenceY = update ? context->position.y : y;

  const UINT horizontal = context->textAlign & TA_CENTER;
  // Centred text starts half its width left of the reference, halved as an integer; e.g. x 100 and
  // width 41 give left 80.
  const std::int64_t left = horizontal == TA_CENTER  ? referenceX - width / 2
                            : horizontal == TA_RIGHT ? referenceX - width
                                                     : referenceX;
  const UINT vertical = context->textAlign & TA_BASELINE;
  // With baseline alignment the cell's top is 13 above y, with bottom alignment 16 above;
  // otherwise y is the top.
  const std::int64_t top = vertical == TA_BASELINE ? referenceY - platform::gdi::kAscent
                           : vertical == TA_BOTTOM ? referenceY - platform::gdi::kLineHeight
                                                   : referenceY;
  // A context without pixel bits skips drawing but still reaches the position update below.
  if (context->pixels.bits && count > 0) DrawText(*context, text, count, left, top, width);

  // Centred text leaves the current position where it was.
  if (update && horizontal != TA_CENTER)
    context->position.x = ClampToLong(horizontal == TA_RIGHT ? referenceX - width : referenceX + width);
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
  if (!size || count < 0 || (count > 0 && !text)) return FALSE;
  auto lock = platform::gdi::LockGdi();
  if (!platform::gdi::DeviceContextOf(dc) || !platform::gdi::SystemFontReady()) return FALSE;
  *size = {ClampToLong(platform::gdi::TextWidth(text, count)), platform::gdi::kLineHeight};
  return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
  if (!metrics) return FALSE;
  auto lock = platform::gdi::LockGdi();
  if (!platform::gdi::DeviceContextOf(dc) || !platform::gdi::SystemFontReady()) return FALSE;
  int widest = 0;
  // Only bytes 0x20 to 0xFF are scanned, the same range reported as first and last character.
  for (int byte = 0x20; byte <= 0xFF; ++byte)
    widest = std::max(widest, platform::gdi::GlyphOf(static_cast<BYTE>(byte)).advance);
  *metrics = TEXTMETRICA{};
  metrics->tmHeight = platform::gdi::kLineHeight;
  metrics->tmAscent = platform::gdi::kAscent;
  metrics->tmDescent = platform::gdi::kDescent;
  // 16 - 11 gives an internal leading of 5.
  metrics->tmInternalLeading = platform::gdi::kLineHeight - platform::gdi::kFontPixelSize;
  metrics->tmAveCharWidth = platform::gdi::GlyphOf('x').advance;
  metrics->tmMaxCharWidth = widest;
  metrics->tmWeight = 700;  // bold
  metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = 96;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFF;
  metrics->tmDefaultChar = '?';
  metrics->tmBreakChar = ' ';
  // Proportional (the bit named "fixed pitch" means the opposite), outline, TrueType, sans serif.
  metrics->tmPitchAndFamily = 0x01 | 0x02 | 0x04 | 0x20;
  metrics->tmCharSet = RUSSIAN_CHARSET;
  return TRUE;
}
