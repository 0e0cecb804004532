// The system font through FreeType: the face opened on first use, each glyph rendered once in
// monochrome (strong hinting for one-bit output, so stems land on whole pixels).
#include "platform/gdi/SystemFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <optional>
#include <string>

#include "platform/gdi/GdiState.h"
#include "platform/gdi/GdiTesting.h"
#include "platform/kernel/CodePage1251.h"

namespace platform::gdi {
namespace {

// There is one per process. `tried` limits opening to one attempt until UseSystemFontFile clears
// it, and `glyphs` caches one rendering per byte.
struct FontState {
  std::string path = kSystemFontPath;
  bool tried = false;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::array<std::optional<Glyph>, 256> glyphs;
};

FontState& Font() {
  static FontState font;
  return font;
}

// The face is freed before its library. Each handle is checked, so a half-opened state also
// closes. The cached glyphs go too, because they came from the old face.
void CloseFont(FontState& font) {
  if (font.face) FT_Done_Face(font.face);
  if (font.library) FT_Done_FreeType(font.library);
  font.face = nullptr;
  font.library = nullptr;
  for (auto& glyph : font.glyphs) glyph.reset();
}

bool OpenFont(FontState& font) {
  if (FT_Init_FreeType(&font.library) != 0) {
    // Nulled so that CloseFont and SystemFontReady see no library.
    font.library = nullptr;
    return false;
  }
  if (FT_New_Face(font.library, font.path.c_str(), 0, &font.face) != 0) {
    // The face is nulled first, so CloseFont frees only the library.
    font.face = nullptr;
    CloseFont(font);
    return false;
  }
  // A width of 0 asks FreeType for the same size as the height.
  if (FT_Set_Pixel_Sizes(font.face, 0, kFontPixelSize) != 0) {
    CloseFont(font);
    return false;
  }
  return true;
}

// On a failure it returns what is filled so far: nothing after a failed load, only the advance
// after a failed render.
Glyph Render(FT_Face face, BYTE byte) {
  Glyph glyph;
  const char32_t character = Cp1251ToUnicode(byte);
  // Glyph 0 is the face's missing-glyph box; the undefined byte gets it too.
  const FT_UInt index = character ? FT_Get_Char_Index(face, character) : 0;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  // The advance is 26.6 fixed point, and adding 32 rounds it to the nearest pixel. Example: 480
  // (7.5 px) becomes 512 >> 6 = 8.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // The monochrome renderer writes rows downwards; anything else is left blank.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.pitch < 0 || !bitmap.buffer) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.ink.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
  // Unpacks one bit per pixel, most significant first, into one byte per pixel, row after row.
  // Column 10 reads byte 1, bit 5.
  for (int row = 0; row < glyph.rows; ++row) {
    const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (int column = 0; column < glyph.width; ++column)
      glyph.ink[static_cast<std::size_t>(row * glyph.width + column)] =
          static_cast<BYTE>((bits[column >> 3] >> (7 - (column & 7))) & 1);
  }
  return glyph;
}

}  // namespace

// Opening is attempted only once. A failure stays false until UseSystemFontFile resets `tried`.
bool SystemFontReady() {
  FontState& font = Font();
  if (!font.tried) {
    font.tried = true;
    OpenFont(font);
  }
  return font.face != nullptr;
}

const Glyph& GlyphOf(BYTE byte) {
  FontState& font = Font();
  std::optional<Glyph>& glyph = font.glyphs[byte];
  // Rendered on first request. The reference lasts until CloseFont resets the cache.
  if (!glyph) glyph = Render(font.face, byte);
  return *glyph;
}

// Sums advances in 64 bits; a count of zero or less gives 0.
std::int64_t TextWidth(const char* text, int count) {
  std::int64_t width = 0;
  for (int i = 0; i < count; ++i) width += GlyphOf(static_cast<BYTE>(text[i])).advance;
  return width;
}

}  // namespace platform::gdi

namespace platform {

void UseSystemFontFile(const char* path) {
  auto lock = gdi::LockGdi();
  gdi::FontState& font = gdi::Font();
  gdi::CloseFont(font);
  // A null path restores the default. The face is reopened lazily by the next SystemFontReady.
  font.path = path ? path : gdi::kSystemFontPath;
  font.tried = false;
}

}  // namespace platform
