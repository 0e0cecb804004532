// StretchBlt between pixel contexts: halftone averaging and interpolation, nearest sampling,
// mirroring, clipping, and refusals.
#include <gtest/gtest.h>

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "tests/platform/gdi/Canvas.h"

namespace {

using gdi_test::Canvas;

// A 4 × 4 checkerboard of black and white pixels.
void Checker(Canvas& canvas) {
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) canvas.Set(x, y, (x + y) % 2 ? 0xFFFFFF : 0x000000);
}

TEST(StretchBlt, HalftoneAveragesWhatEachPixelCovers) {
  Canvas source(4, 4), halved(2, 2, 0x123456), thirds(3, 1, 0x123456);
  Checker(source);
  SetStretchBltMode(halved.dc(), HALFTONE);
  ASSERT_TRUE(StretchBlt(halved.dc(), 0, 0, 2, 2, source.dc(), 0, 0, 4, 4, SRCCOPY));
  // Two black and two white under each: mid grey, rounded up.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(halved.At(x, y), 0x808080u) << x << "," << y;

  // Four pixels onto three: each covers 4/3 of a source pixel, so the first takes pixel 0
  // whole (black) and a third of pixel 1 (white).
  SetStretchBltMode(thirds.dc(), HALFTONE);
  ASSERT_TRUE(StretchBlt(thirds.dc(), 0, 0, 3, 1, source.dc(), 0, 0, 4, 1, SRCCOPY));
  EXPECT_EQ(thirds.At(0, 0), 0x404040u);  // 255 × 1/4
  EXPECT_EQ(thirds.At(1, 0), 0x808080u);
  EXPECT_EQ(thirds.At(2, 0), 0xBFBFBFu);  // 255 × 3/4
}

TEST(StretchBlt, HalftoneInterpolatesWhenGrowing) {
  Canvas source(2, 1), grown(4, 1);
  source.Set(0, 0, 0x000000);
  source.Set(1, 0, 0xFFFFFF);
  SetStretchBltMode(grown.dc(), HALFTONE);
  ASSERT_TRUE(StretchBlt(grown.dc(), 0, 0, 4, 1, source.dc(), 0, 0, 2, 1, SRCCOPY));
  // Centres at 0.25, 0.75, 1.25, 1.75 source pixels from the left edge: the outer two sit past
  // the first and last centres and keep their colour, the inner two are a quarter of the way.
  EXPECT_EQ(grown.At(0, 0), 0x000000u);
  EXPECT_EQ(grown.At(1, 0), 0x404040u);
  EXPECT_EQ(grown.At(2, 0), 0xBFBFBFu);
  EXPECT_EQ(grown.At(3, 0), 0xFFFFFFu);
}

TEST(StretchBlt, OtherModesTakeTheNearestPixelAndSameSizeCopies) {
  Canvas source(4, 4), halved(2, 2), copy(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) source.Set(x, y, static_cast<std::uint32_t>(x + 10 * y));
  ASSERT_TRUE(StretchBlt(halved.dc(), 0, 0, 2, 2, source.dc(), 0, 0, 4, 4, SRCCOPY));
  // Centres of 0.5 and 1.5 destination pixels fall on source pixels 1 and 3.
  EXPECT_EQ(halved.At(0, 0), 11u);
  EXPECT_EQ(halved.At(1, 0), 13u);
  EXPECT_EQ(halved.At(0, 1), 31u);
  EXPECT_EQ(halved.At(1, 1), 33u);
  for (int mode : {COLORONCOLOR, HALFTONE}) {
    SetStretchBltMode(copy.dc(), mode);
    ASSERT_TRUE(StretchBlt(copy.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 4, 4, SRCCOPY));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(copy.At(x, y), source.At(x, y)) << mode << " " << x << "," << y;
  }
}

TEST(StretchBlt, MirrorsWhenOneSizeIsNegative) {
  Canvas source(3, 1), mirrored(3, 1);
  for (int x = 0; x < 3; ++x) source.Set(x, 0, static_cast<std::uint32_t>(x + 1));
  ASSERT_TRUE(StretchBlt(mirrored.dc(), 3, 0, -3, 1, source.dc(), 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(mirrored.At(0, 0), 3u);
  EXPECT_EQ(mirrored.At(2, 0), 1u);
}

TEST(StretchBlt, ClipsTheDestinationAndRefusesBadSources) {
  Canvas source(4, 4), target(3, 3, 0x123456);
  Checker(source);
  // Pixels past every edge of the target are left out; the rest sample the full mapping.
  ASSERT_TRUE(StretchBlt(target.dc(), -2, -2, 8, 8, source.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(target.At(0, 0), source.At(1, 1));
  EXPECT_EQ(target.At(2, 2), source.At(2, 2));
  EXPECT_TRUE(StretchBlt(target.dc(), 2147483000, 0, 2000, 3, source.dc(), 0, 0, 4, 4, SRCCOPY));

  struct Case {
    const char* name;
    int sx, sy, sw, sh;
    DWORD rop;
  } refused[] = {{"past the right", 1, 0, 4, 4, SRCCOPY},
                 {"above", 0, -1, 4, 4, SRCCOPY},
                 {"empty", 0, 0, 0, 4, SRCCOPY},
                 {"huge", 0, 0, 2147483647, 4, SRCCOPY},
                 {"other raster operation", 0, 0, 4, 4, 0x00330008}};
  for (const Case& c : refused)
    EXPECT_FALSE(StretchBlt(target.dc(), 0, 0, 3, 3, source.dc(), c.sx, c.sy, c.sw, c.sh, c.rop)) << c.name;
  EXPECT_FALSE(StretchBlt(nullptr, 0, 0, 3, 3, source.dc(), 0, 0, 4, 4, SRCCOPY));
  HDC empty = CreateCompatibleDC(nullptr);  // its monochrome bitmap has no pixels to read
  EXPECT_FALSE(StretchBlt(target.dc(), 0, 0, 3, 3, empty, 0, 0, 1, 1, SRCCOPY));
  DeleteDC(empty);
}

// A rectangle copied onto an overlapping part of itself reads the pixels as they were.
TEST(StretchBlt, ReadsTheSourceBeforeWritingIntoIt) {
  Canvas canvas(4, 1);
  for (int x = 0; x < 4; ++x) canvas.Set(x, 0, static_cast<std::uint32_t>(x + 1));
  ASSERT_TRUE(StretchBlt(canvas.dc(), 1, 0, 3, 1, canvas.dc(), 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(canvas.At(1, 0), 1u);
  EXPECT_EQ(canvas.At(2, 0), 2u);
  EXPECT_EQ(canvas.At(3, 0), 3u);
}

}  // namespace
