// Sprites from every BMP kind on a 32-bit display, pixel by pixel, and what the load mode does
// to the alpha bytes and the colour key.
#include "SpriteFixture.h"

namespace sprite_test {
namespace {

constexpr std::uint32_t W = 0xFFFFFF;
constexpr std::uint32_t K = 0x000000;

std::vector<std::uint32_t> Palette16() {
  std::vector<std::uint32_t> palette;
  for (std::uint32_t i = 0; i < 16; ++i) palette.push_back((i * 16) << 16 | (255 - i * 16) << 8 | (i * 3 + 1));
  return palette;
}

Bytes Words16(const std::vector<std::vector<std::uint32_t>>& topDown) {
  std::vector<Bytes> rows;
  for (const auto& line : topDown) {
    Bytes row;
    for (std::uint32_t v : line) row.insert(row.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    rows.push_back(row);
  }
  return StoredRows(rows);
}

struct BmpCase {
  const char* name;
  Bmp bmp;
  Pixels expected;
};

std::vector<BmpCase> BmpCases() {
  const auto p16 = Palette16();
  const auto p = Palette256();
  std::vector<BmpCase> cases;
  Bmp bmp;

  // One bit: black and white whatever the palette says; a row spans two bytes.
  bmp = {};
  bmp.width = 10, bmp.height = 2, bmp.bits = 1, bmp.palette = {0xFF0000, 0x00FF00};
  bmp.data = StoredRows({{0xA0, 0xC0}, {0x5F, 0x00}});
  cases.push_back({"1 bit", bmp, {{W, K, W, K, K, K, K, K, W, W}, {K, W, K, W, W, W, W, W, K, K}}});

  // Four bits with an odd width: high nibble first, the last low nibble unused.
  bmp = {};
  bmp.width = 3, bmp.height = 2, bmp.bits = 4, bmp.palette = p16;
  bmp.data = StoredRows({{0x12, 0x3F}, {0xF0, 0xEF}});
  cases.push_back({"4 bits", bmp, {{p16[1], p16[2], p16[3]}, {p16[15], p16[0], p16[14]}}});

  bmp = {};
  bmp.width = 3, bmp.height = 2, bmp.bits = 8, bmp.palette = p;
  bmp.data = StoredRows({{0, 1, 255}, {128, 7, 200}});
  cases.push_back({"8 bits", bmp, {{p[0], p[1], p[255]}, {p[128], p[7], p[200]}}});

  // BI_RLE8, rows in the file's bottom-up order: a run and an odd literal run with its pad
  // byte; a move that skips a row and two columns; an even literal run, a run, the end.
  bmp = {};
  bmp.width = 6, bmp.height = 4, bmp.bits = 8, bmp.compression = 1, bmp.palette = p;
  bmp.data = {3, 10, 0,  3,  20, 21, 22, 0,  0, 0,  // row 0
              0, 2,  2,  1,                         // to column 2 of row 2
              2, 30, 0,  0,                         // row 2
              0, 4,  40, 41, 42, 43, 2,  50, 0, 1};
  cases.push_back({"RLE8",
                   bmp,
                   {{p[40], p[41], p[42], p[43], p[50], p[50]},
                    {K, K, p[30], p[30], K, K},
                    {K, K, K, K, K, K},
                    {p[10], p[10], p[10], p[20], p[21], p[22]}}});

  // BI_RLE4 is not decoded, nor are 2-bit pixels: the sprite is black.
  bmp = {};
  bmp.width = 2, bmp.height = 1, bmp.bits = 4, bmp.compression = 2, bmp.palette = p16, bmp.data = {2, 0x11, 0, 1};
  cases.push_back({"RLE4", bmp, {{K, K}}});
  bmp = {};
  bmp.width = 2, bmp.height = 1, bmp.bits = 2, bmp.palette = {W, W, W, W}, bmp.data = {0xF0, 0, 0, 0};
  cases.push_back({"2 bits", bmp, {{K, K}}});

  // 5-5-5 pixels: each channel shifted left by 3.
  bmp = {};
  bmp.width = 3, bmp.height = 2, bmp.bits = 16;
  bmp.data = Words16({{0x7FFF, 0x001F, 0x7C00}, {0x03E0, 0x0000, 0x4210}});
  cases.push_back({"16 bits", bmp, {{0xF8F8F8, 0x0000F8, 0xF80000}, {0x00F800, K, 0x808080}}});

  bmp = {};
  bmp.width = 3, bmp.height = 2, bmp.bits = 24;
  bmp.data = Bgr24Rows({{0x123456, 0xABCDEF, 0x010203}, {0xFF0000, 0x00FF00, 0x0000FF}});
  cases.push_back({"24 bits", bmp, {{0x123456, 0xABCDEF, 0x010203}, {0xFF0000, 0x00FF00, 0x0000FF}}});

  // 32 bits without ModeAlpha: the alpha bytes become 0.
  bmp = {};
  bmp.width = 2, bmp.height = 2, bmp.bits = 32;
  bmp.data = {0x11, 0x22, 0x33, 0x80, 0x44, 0x55, 0x66, 0xFF,   // bottom row
              0x77, 0x88, 0x99, 0x01, 0xAA, 0xBB, 0xCC, 0x7F};  // top row
  cases.push_back({"32 bits", bmp, {{0x998877, 0xCCBBAA}, {0x332211, 0x665544}}});
  return cases;
}

TEST_F(SpriteTest, EveryBmpKindOnA32BitDisplay) {
  Open(32);
  for (const BmpCase& c : BmpCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(LoadExact(5, c.bmp.Encode(), ModeTexture), 0);
    EXPECT_EQ(SpritePixels(5), c.expected);
    EXPECT_EQ(SpriteWidthOf(5), c.bmp.width);
    EXPECT_EQ(SpriteHeightOf(5), c.bmp.height);
    EXPECT_TRUE(HasBlackKey(5));
  }
}

TEST_F(SpriteTest, AlphaIsKeptOnlyForA32BitPictureWithModeAlpha) {
  Open(32);
  Bmp bmp32;
  bmp32.width = 2, bmp32.bits = 32, bmp32.data = {0x11, 0x22, 0x33, 0x80, 0x44, 0x55, 0x66, 0xFF};
  Bmp bmp24;
  bmp24.width = 2, bmp24.data = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0, 0};
  struct {
    const char* name;
    Bytes file;
    std::int32_t mode;
    Pixels expected;
    bool key;
  } cases[] = {
      {"32 bits, texture", bmp32.Encode(), ModeTexture, {{0x00332211, 0x00665544}}, true},
      {"32 bits, texture with alpha", bmp32.Encode(), ModeTexture | ModeAlpha, {{0x80332211, 0xFF665544}}, false},
      {"32 bits, alpha alone", bmp32.Encode(), ModeAlpha, {{0x80332211, 0xFF665544}}, false},
      {"32 bits, system memory", bmp32.Encode(), ModeSystemMemory, {{0x00332211, 0x00665544}}, true},
      // A picture without alpha gets the alpha surface, alpha 0 and the black key.
      {"24 bits, texture with alpha", bmp24.Encode(), ModeTexture | ModeAlpha, {{0x00332211, 0x00665544}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(LoadExact(3, c.file, c.mode), 0);
    EXPECT_EQ(SpritePixels(3), c.expected);
    EXPECT_EQ(HasBlackKey(3), c.key);
    EXPECT_EQ(SpriteRecordOf(3)->mode, c.mode);
  }
}

TEST_F(SpriteTest, ResultsNameTheSprite) {
  Open(32);
  const Bytes file = Bmp24({{0x123456}});
  const std::intptr_t handle = LoadExact(AnyNumber, file, ModeTexture);
  ASSERT_NE(handle, 0);
  EXPECT_NE(handle, AnyNumber);
  EXPECT_TRUE(IsSpriteObject(handle));
  EXPECT_EQ(SpritePixels(handle), Pixels{{0x123456}});

  // A numbered sprite's result is its surface.
  const std::intptr_t numbered = LoadExact(7, file, ModeTexture);
  EXPECT_EQ(numbered, reinterpret_cast<std::intptr_t>(SurfaceOf(7)));
  FreeSpriteObject(handle);
  EXPECT_FALSE(IsSpriteObject(handle));
  EXPECT_EQ(SpriteWidthOf(handle), 0);
}

}  // namespace
}  // namespace sprite_test
