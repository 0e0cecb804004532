// Pictures converted for displays of 8, 15, 16 and 24 bits: the raw values the sprite's
// surface holds, and the pictures a display refuses.
#include "SpriteFixture.h"

namespace sprite_test {
namespace {

// Each value is stored as two bytes, low byte first, in a single row that StoredRows pads to 4
// bytes.
Bytes Bmp16(const std::vector<std::uint32_t>& row) {
  Bmp bmp;
  bmp.width = static_cast<std::int32_t>(row.size()), bmp.bits = 16;
  Bytes data;
  for (std::uint32_t v : row) data.insert(data.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
  bmp.data = StoredRows({data});
  return bmp.Encode();
}

// A 32-bit row needs no padding; each colour is stored as B, G, R, A.
Bytes Bmp32(const std::vector<std::uint32_t>& argb) {
  Bmp bmp;
  bmp.width = static_cast<std::int32_t>(argb.size()), bmp.bits = 32;
  for (std::uint32_t c : argb)
    bmp.data.insert(bmp.data.end(),
                    {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), std::uint8_t(c >> 24)});
  return bmp.Encode();
}

Bytes Bmp8(const std::vector<std::uint32_t>& palette, const Bytes& indices) {
  Bmp bmp;
  bmp.width = static_cast<std::int32_t>(indices.size()), bmp.bits = 8, bmp.palette = palette;
  bmp.data = StoredRows({indices});
  return bmp.Encode();
}

Bytes Rle8() {
  Bmp bmp;
  // Rows are stored bottom-up, so the first encoded row is the bottom one, {9, 9, 1, 2, 3}. The
  // literal run of 3 carries one padding byte. Pixels skipped by the move right stay 0.
  bmp.width = 5, bmp.height = 2, bmp.bits = 8, bmp.compression = 1, bmp.palette = Palette256();
  bmp.data = {2, 9, 0, 3, 1, 2, 3, 0, 0, 0,  // row 0: a run, an odd literal run
              0, 2, 1, 0, 1, 7, 0, 1};       // row 1: a move right, one pixel, the end
  return bmp.Encode();
}

// Eight 1-bit pixels in one byte, padded to a 4-byte row; an 8-bit display refuses this picture.
Bytes Bmp1() {
  Bmp bmp;
  bmp.width = 8, bmp.bits = 1, bmp.palette = {0, 0xFFFFFF}, bmp.data = {0xF0, 0, 0, 0};
  return bmp.Encode();
}

struct DepthCase {
  const char* name;
  int depth;
  Bytes file;
  std::optional<Pixels> expected;  // none: the display refuses the picture
};

TEST_F(SpriteTest, PicturesAreConvertedToTheDisplayFormat) {
  // For example, 0x123456 on 5-6-5 keeps the top 5, 6 and 5 bits: 2 << 11 | 0x0D << 5 | 0x0A =
  // 0x11AA. On 5-5-5 it becomes 2 << 10 | 6 << 5 | 0x0A = 0x08CA. Going the other way, a 5-bit
  // channel of 31 widens to 0xF8 with zero low bits.
  const DepthCase cases[] = {
      // 5-6-5: a 5-5-5 source's green keeps its five bits, the new lowest one is 0.
      {"16-bit source on 5-6-5", 16, Bmp16({0x7FFF, 0x001F, 0x03E0}), Pixels{{0xFFDF, 0x001F, 0x07C0}}},
      {"24-bit source on 5-6-5", 16, Bmp24({{0xFFFFFF, 0x123456}}), Pixels{{0xFFFF, 0x11AA}}},
      {"32-bit source on 5-6-5", 16, Bmp32({0x80123456}), Pixels{{0x11AA}}},
      {"8-bit source on 5-6-5", 16, Bmp8({0xFFFFFF, 0x123456}, {1, 0}), Pixels{{0x11AA, 0xFFFF}}},
      {"16-bit source on 5-5-5", 15, Bmp16({0x7FFF, 0x1234}), Pixels{{0x7FFF, 0x1234}}},
      {"24-bit source on 5-5-5", 15, Bmp24({{0x123456, 0xFFFFFF}}), Pixels{{0x08CA, 0x7FFF}}},
      {"16-bit source on 24", 24, Bmp16({0x7FFF, 0x4210}), Pixels{{0xF8F8F8, 0x808080}}},
      {"24-bit source on 24", 24, Bmp24({{0x123456, 0xABCDEF}}), Pixels{{0x123456, 0xABCDEF}}},
      {"32-bit source on 24", 24, Bmp32({0x80123456}), Pixels{{0x123456}}},
      // An 8-bit display takes palette indices as they are.
      {"8-bit source on 8", 8, Bmp8(Palette256(), {0, 1, 255}), Pixels{{0, 1, 255}}},
      {"RLE8 source on 8", 8, Rle8(), Pixels{{0, 7, 0, 0, 0}, {9, 9, 1, 2, 3}}},
      {"24-bit source on 8", 8, Bmp24({{0x123456}}), std::nullopt},
      {"1-bit source on 8", 8, Bmp1(), std::nullopt},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The display is reopened at each case's depth before that case loads.
    Open(c.depth);
    const std::intptr_t result = LoadExact(2, c.file, ModeTexture);
    if (!c.expected) {
      EXPECT_EQ(result, 0);
      EXPECT_FALSE(IsSpriteObject(2));
      continue;
    }
    ASSERT_NE(result, 0);
    EXPECT_EQ(SpritePixels(2), *c.expected);
  }
}

TEST_F(SpriteTest, RawMemorySpriteHoldsTheIndicesTopDown) {
  Open(32);
  const Bytes plain = Bmp8(Palette256(), {5, 6, 7});
  Bmp twoRows;
  twoRows.width = 3, twoRows.height = 2, twoRows.bits = 8, twoRows.palette = Palette256();
  twoRows.data = StoredRows({{1, 2, 3}, {4, 5, 6}});
  struct {
    const char* name;
    Bytes file;
    Bytes expected;
  } cases[] = {
      {"one row", plain, {5, 6, 7}},
      {"rows padded in the file, packed in the block", twoRows.Encode(), {1, 2, 3, 4, 5, 6}},
      {"RLE8 unpacked", Rle8(), {0, 7, 0, 0, 0, 9, 9, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::intptr_t result = LoadExact(4, c.file, ModeRawMemory);
    // Every case reuses number 4. The load returns the block's address, and the block holds the
    // indices packed top-down with no row padding.
    const Sprite* sprite = SpriteRecordOf(4);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(result, reinterpret_cast<std::intptr_t>(sprite->surface));
    EXPECT_EQ(sprite->depth, kRawMemoryDepth);
    const auto* block = static_cast<const std::uint8_t*>(sprite->surface);
    EXPECT_EQ(Bytes(block, block + c.expected.size()), c.expected);
  }

  // A raw sprite is never drawn.
  ClearDisplay(0);
  // Drawing the raw sprite must leave the cleared back buffer at 0.
  DrawSprite(4, 0, 0);
  EXPECT_EQ(RawPixel(Display.backBuffer, 0, 0), 0u);

  // Raw memory comes only from a BMP, and only alone.
  const std::intptr_t handle = LoadExact(AnyNumber, plain, ModeRawMemory);
  EXPECT_NE(handle, 0);
  // Data that is not a BMP is refused in raw mode. Raw mode combined with ModeTexture is refused
  // as well.
  EXPECT_EQ(LoadExact(4, Bytes{'P', 'N', 'G', 0, 0, 0}, ModeRawMemory), 0);
  EXPECT_EQ(LoadExact(4, plain, ModeRawMemory | ModeTexture), 0);
  // The refused loads also removed what was under number 4 before them.
  EXPECT_FALSE(IsSpriteObject(4));
  FreeSpriteObject(handle);
  EXPECT_FALSE(IsSpriteObject(handle));
}

}  // namespace
}  // namespace sprite_test
