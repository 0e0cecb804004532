// Hostile BMP files: truncated at every length, headers that lie about offsets and sizes,
// palettes too small for their indices, RLE8 data that leaves its row or the bitmap. Every
// load stays inside the block and its buffers (the sanitizers watch), and a refused load
// leaves its number free.
#include "SpriteFixture.h"

namespace sprite_test {
namespace {

Bmp Plain(std::uint16_t bits, std::int32_t width, std::int32_t height) {
  Bmp bmp;
  bmp.width = width, bmp.height = height, bmp.bits = bits;
  if (bits <= 8) bmp.palette = std::vector<std::uint32_t>(std::size_t{1} << bits, 0x808080);
  bmp.data = Bytes(BmpStride(width, bits) * static_cast<std::size_t>(height), 0x5A);
  return bmp;
}

Bmp Rle(Bytes data, std::int32_t width = 4, std::int32_t height = 3) {
  Bmp bmp;
  bmp.width = width, bmp.height = height, bmp.bits = 8, bmp.compression = 1, bmp.palette = Palette256();
  bmp.data = std::move(data);
  return bmp;
}

Bytes Patched(Bytes file, std::size_t at, std::uint32_t value) {
  Put32(file, at, value);
  return file;
}

// A load that succeeds names a sprite; one that fails leaves the number free.
void ExpectConsistent(std::intptr_t result, ObjectNumber number) {
  EXPECT_EQ(IsSpriteObject(number) != 0, result != 0);
}

TEST_F(SpriteTest, TruncatedFilesNeverLoadPastTheirEnd) {
  Open(32);
  struct {
    const char* name;
    Bytes file;
    std::size_t shortestLoad;  // shorter prefixes are refused
  } cases[] = {
      {"1 bit", Plain(1, 9, 3).Encode(), 0},
      {"4 bits", Plain(4, 5, 3).Encode(), 0},
      {"8 bits", Plain(8, 5, 3).Encode(), 0},
      {"16 bits", Plain(16, 3, 3).Encode(), 0},
      {"24 bits", Plain(24, 5, 3).Encode(), 0},
      {"32 bits", Plain(32, 2, 3).Encode(), 0},
      // RLE8 decodes what is there: the header is all it needs.
      {"RLE8", Rle({4, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 2, 7, 0, 1}).Encode(), 14 + 40 + 1024},
  };
  for (auto& c : cases) {
    if (c.shortestLoad == 0) c.shortestLoad = c.file.size();
    for (std::size_t length = 0; length <= c.file.size(); ++length) {
      SCOPED_TRACE(testing::Message() << c.name << " cut to " << length);
      const Bytes prefix(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(length));
      for (std::int32_t mode : {ModeTexture, ModeRawMemory}) {
        const std::intptr_t result = LoadExact(9, prefix, mode);
        ExpectConsistent(result, 9);
        if (mode == ModeTexture) {
          EXPECT_EQ(result != 0, length >= c.shortestLoad);
        }
      }
    }
  }
}

TEST_F(SpriteTest, LyingHeadersAreRefusedOrStayInside) {
  Open(32);
  const Bytes eight = Plain(8, 3, 2).Encode();
  const Bytes twentyFour = Plain(24, 3, 2).Encode();
  const Bytes rle = Rle({2, 1, 0, 1}).Encode();
  Bmp wide = Plain(24, 1, 1);
  wide.bits = 65534;  // would wrap to the raw-memory depth in 16 bits
  wide.data = Bytes(8192, 0);
  Bmp smallPalette;  // two colours, index 200 far past the end of the file
  smallPalette.width = 3, smallPalette.bits = 8, smallPalette.palette = {0x102030, 0x405060};
  smallPalette.data = {0, 1, 200, 0};
  struct {
    const char* name;
    Bytes file;
    std::optional<Pixels> loads;  // none: refused
  } cases[] = {
      {"pixel offset past the end", Patched(eight, 10, 0xFFFFFFFF), std::nullopt},
      {"pixel offset at the end", Patched(twentyFour, 10, static_cast<std::uint32_t>(twentyFour.size())), std::nullopt},
      {"pixel offset one row short", Patched(twentyFour, 10, static_cast<std::uint32_t>(twentyFour.size() - 12)),
       std::nullopt},
      {"RLE8 offset past the end", Patched(rle, 10, 0xFFFFFFF0), std::nullopt},
      {"RLE8 offset at the end: no data", Patched(rle, 10, static_cast<std::uint32_t>(rle.size())),
       Pixels(3, std::vector<std::uint32_t>(4, 0))},
      // The palette would start past the file: every colour is black.
      {"info header past the end", Patched(eight, 14, 0xFFFFFFF0), Pixels(2, std::vector<std::uint32_t>(3, 0))},
      {"core info header", Patched(twentyFour, 14, 12), std::nullopt},
      {"negative height", Patched(twentyFour, 22, static_cast<std::uint32_t>(-2)), std::nullopt},
      {"zero height", Patched(twentyFour, 22, 0), std::nullopt},
      {"zero width", Patched(twentyFour, 18, 0), std::nullopt},
      {"negative width", Patched(twentyFour, 18, 0xFFFFFFFF), std::nullopt},
      {"huge width", Patched(twentyFour, 18, 0x7FFFFFFF), std::nullopt},
      {"height past any surface", Patched(twentyFour, 22, 16385), std::nullopt},
      {"RLE8 of too many pixels", Patched(Patched(rle, 18, 9000), 22, 9000), std::nullopt},
      {"65534 bits per pixel", wide.Encode(), std::nullopt},
      {"palette smaller than its indices", smallPalette.Encode(), Pixels{{0x102030, 0x405060, 0}}},
      {"only the two magic bytes", Bytes{'B', 'M'}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::int32_t mode : {ModeTexture, ModeRawMemory}) ExpectConsistent(LoadExact(9, c.file, mode), 9);
    const std::intptr_t result = LoadExact(9, c.file, ModeTexture);
    ExpectConsistent(result, 9);
    if (!c.loads) {
      EXPECT_EQ(result, 0);
      continue;
    }
    ASSERT_NE(result, 0);
    EXPECT_EQ(SpritePixels(9), *c.loads);
  }
}

TEST_F(SpriteTest, Rle8RunsStayInsideTheBitmap) {
  Open(32);
  const auto p = Palette256();
  const std::uint32_t K = 0;
  Bytes manyRuns;
  for (int i = 0; i < 100000; ++i) manyRuns.insert(manyRuns.end(), {255, 3});  // no row end at all
  Bytes longLiteral{0, 200};
  for (int i = 0; i < 200; ++i) longLiteral.push_back(static_cast<std::uint8_t>(i + 1));
  struct {
    const char* name;
    Bytes data;
    Pixels expected;  // 4 × 3, top-down
  } cases[] = {
      {"a run past the row end stops there",
       {255, 5, 0, 0, 1, 6, 0, 1},
       {{K, K, K, K}, {p[6], K, K, K}, {p[5], p[5], p[5], p[5]}}},
      {"a literal run past the row end", longLiteral, {{K, K, K, K}, {K, K, K, K}, {p[1], p[2], p[3], p[4]}}},
      {"a move past the last row", {1, 9, 0, 2, 0, 255, 1, 8, 0, 1}, {{K, K, K, K}, {K, K, K, K}, {p[9], K, K, K}}},
      {"a move past the row end",
       {0, 2, 255, 0, 2, 8, 0, 0, 1, 7, 0, 1},
       {{K, K, K, K}, {p[7], K, K, K}, {K, K, K, K}}},
      {"more row ends than rows", Bytes(2000, 0), {{K, K, K, K}, {K, K, K, K}, {K, K, K, K}}},
      {"runs without a row end", manyRuns, {{K, K, K, K}, {K, K, K, K}, {p[3], p[3], p[3], p[3]}}},
      {"a literal run cut short", {0, 9, 1, 2}, {{K, K, K, K}, {K, K, K, K}, {p[1], p[2], K, K}}},
      {"a move cut short", {1, 4, 0, 2, 1}, {{K, K, K, K}, {K, K, K, K}, {p[4], K, K, K}}},
      {"a pair cut short", {2, 4, 3}, {{K, K, K, K}, {K, K, K, K}, {p[4], p[4], K, K}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = Rle(c.data).Encode();
    ASSERT_NE(LoadExact(9, file, ModeTexture), 0);
    EXPECT_EQ(SpritePixels(9), c.expected);
    // The index path of raw memory goes through the same bounds.
    ASSERT_NE(LoadExact(9, file, ModeRawMemory), 0);
  }
}

}  // namespace
}  // namespace sprite_test
