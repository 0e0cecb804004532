// Blt with a source: nearest-pixel stretching, rectangles clipped to their surfaces with the
// mapping kept, copies within one surface, and the source colour key.
#include <vector>

#include "tests/platform/ddraw/DDrawFixture.h"

namespace {

using namespace ddraw_test;
using platform::PixelLayout;

// One row: the source holds x + 1 at column x, so 0 in the target means "not written".
struct RowCase {
  // With no sourceArea, a null source rectangle is passed, meaning the whole surface. targetArea
  // works the same way.
  int sourceWidth;
  std::optional<RECT> sourceArea;
  int targetWidth;
  std::optional<RECT> targetArea;
  // One value per target column, read back left to right.
  std::vector<DWORD> expected;
};

void PrintTo(const RowCase& c, std::ostream* out) {
  *out << c.sourceWidth << " wide";
  if (c.sourceArea) *out << " from " << *c.sourceArea;
  *out << " onto " << c.targetWidth << " wide";
  if (c.targetArea) *out << " at " << *c.targetArea;
}

class StretchRowTest : public DDrawTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(StretchRowTest, SamplesTheNearestSourcePixel) {
  const RowCase& c = GetParam();
  Ref<IDirectDrawSurface7> source = Make(c.sourceWidth, 1, PixelLayout::Xrgb8888);
  Ref<IDirectDrawSurface7> target = Make(c.targetWidth, 1, PixelLayout::Xrgb8888);
  // Each source column holds x + 1, so a read-back value names the source column it was sampled
  // from.
  for (int x = 0; x < c.sourceWidth; ++x) SetPixel(source.get(), x, 0, static_cast<DWORD>(x + 1));
  // These locals only give the optional rectangles an address. A pointer is passed only when the
  // optional is set.
  RECT sourceArea = c.sourceArea.value_or(RECT{});
  RECT targetArea = c.targetArea.value_or(RECT{});
  ASSERT_EQ(target->Blt(c.targetArea ? &targetArea : nullptr, source.get(), c.sourceArea ? &sourceArea : nullptr,
                        DDBLT_WAIT, nullptr),
            DD_OK);
  std::vector<DWORD> row;
  for (int x = 0; x < c.targetWidth; ++x) row.push_back(PixelAt(target.get(), x, 0));
  EXPECT_EQ(row, c.expected);
}

// Counting from each rectangle's left edge, target column x of a rectangle W wide samples source
// column floor((x + 0.5) * S / W). For example, 2 onto 5 gives 0.2, 0.6, 1.0, 1.4 and 1.8, so
// columns 0,0,1,1,1. When clipped, {-2,6} onto 4 keeps its scale of 0.5, so column 0 is position
// 2: 2.5 * 0.5 = 1.25, which samples 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, StretchRowTest,
    ::testing::Values(RowCase{4, {}, 8, {}, {1, 1, 2, 2, 3, 3, 4, 4}},  // twice as wide
                      RowCase{8, {}, 4, {}, {2, 4, 6, 8}},              // half: pixel centres
                      RowCase{3, {}, 2, {}, {1, 3}}, RowCase{2, {}, 5, {}, {1, 1, 2, 2, 2}},
                      RowCase{4, {{1, 0, 3, 1}}, 4, {{1, 0, 3, 1}}, {0, 2, 3, 0}},  // 1:1 inside
                      RowCase{4, {}, 4, {{-2, 0, 6, 1}}, {2, 2, 3, 3}},             // target clipped, mapping kept
                      RowCase{4, {{-2, 0, 2, 1}}, 4, {}, {0, 0, 1, 2}},             // source clipped, target follows
                      RowCase{4, {{2, 0, 6, 1}}, 4, {}, {3, 4, 0, 0}},
                      RowCase{4, {{-2, 0, 2, 1}}, 2, {}, {0, 2}},          // both: scaled and clipped
                      RowCase{4, {}, 4, {{6, 0, 10, 1}}, {0, 0, 0, 0}}));  // wholly outside: nothing

using StretchTest = DDrawTest;

// Each pixel of the 2x2 565 source becomes a 2x2 block in the XRGB target, converted as it goes.
// 565 white, 0xFFFF, must become 0xFFFFFF.
TEST_F(StretchTest, StretchesRowsAndConvertsTogether) {
  Ref<IDirectDrawSurface7> source = Make(2, 2, PixelLayout::Rgb565);
  Ref<IDirectDrawSurface7> target = Make(4, 4, PixelLayout::Xrgb8888);
  SetPixel(source.get(), 0, 0, 0xF800);  // red
  SetPixel(source.get(), 1, 0, 0x07E0);  // green
  SetPixel(source.get(), 0, 1, 0x001F);  // blue
  SetPixel(source.get(), 1, 1, 0xFFFF);  // white
  ASSERT_EQ(target->Blt(nullptr, source.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
  const DWORD expected[4][4] = {{0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00},
                                {0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00},
                                {0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF},
                                {0x0000FF, 0x0000FF, 0xFFFFFF, 0xFFFFFF}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(target.get(), x, y), expected[y][x]) << x << "," << y;
}

// If the move were copied left to right in place, column 1 would be copied onward and the row
// would fill with 1s. Expecting x at column x shows the source was read as if buffered first.
TEST_F(StretchTest, CopiesWithinOneSurfaceAsThroughABuffer) {
  Ref<IDirectDrawSurface7> surface = Make(8, 2, PixelLayout::Rgb888);
  for (int x = 0; x < 8; ++x) SetPixel(surface.get(), x, 0, static_cast<DWORD>(x + 1));
  RECT from{0, 0, 7, 1}, to{1, 0, 8, 1};  // overlapping move to the right
  ASSERT_EQ(surface->Blt(&to, surface.get(), &from, DDBLT_WAIT, nullptr), DD_OK);
  for (int x = 1; x < 8; ++x) EXPECT_EQ(PixelAt(surface.get(), x, 0), static_cast<DWORD>(x)) << x;

  // After the move the row is 1,1,2,3,4,5,6,7. Stretching its first 4 columns over all 8 makes
  // column 7 sample floor(7.5 * 4 / 8) = 3, which holds 3.
  RECT half{0, 0, 4, 1}, whole{0, 0, 8, 1};  // stretching a part over the whole row
  ASSERT_EQ(surface->Blt(&whole, surface.get(), &half, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(PixelAt(surface.get(), 7, 0), 3u);
}

// The target is first filled blue, then the 2x1 source is stretched onto it with the source key.
// Source column 0 is never set, so the test relies on it matching the black key. Target columns 0
// and 1 come from that column and stay blue, while 2 and 3 take the green.
TEST_F(StretchTest, KeySrcSkipsKeyedPixelsWhileStretching) {
  Ref<IDirectDrawSurface7> source = Make(2, 1, PixelLayout::Xrgb8888);
  Ref<IDirectDrawSurface7> target = Make(4, 1, PixelLayout::Xrgb8888);
  SetPixel(source.get(), 1, 0, 0x00FF00);
  // Both the low and high key values are 0, so only black is keyed.
  DDCOLORKEY black{0, 0};
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &black), DD_OK);
  DDBLTFX fx = FillEffect(0x0000FF);
  ASSERT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
  ASSERT_EQ(target->Blt(nullptr, source.get(), nullptr, DDBLT_KEYSRC, nullptr), DD_OK);
  EXPECT_EQ(PixelAt(target.get(), 1, 0), 0x0000FFu);
  EXPECT_EQ(PixelAt(target.get(), 2, 0), 0x00FF00u);
}

// These are the refusals: a null source without a colour fill, a target rectangle with zero width
// (left equals right), an inverted source rectangle, and an unhandled blit flag.
TEST_F(StretchTest, BadArgumentsAreRefused) {
  Ref<IDirectDrawSurface7> source = Make(4, 4, PixelLayout::Xrgb8888);
  Ref<IDirectDrawSurface7> target = Make(4, 4, PixelLayout::Xrgb8888);
  RECT empty{1, 1, 1, 3}, inverted{3, 3, 1, 1};
  EXPECT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(&empty, source.get(), nullptr, 0, nullptr), DDERR_INVALIDRECT);
  EXPECT_EQ(target->Blt(nullptr, source.get(), &inverted, 0, nullptr), DDERR_INVALIDRECT);
  EXPECT_EQ(target->Blt(nullptr, source.get(), nullptr, 0x00020000 /* a raster operation */, nullptr),
            DDERR_UNSUPPORTED);
}

}  // namespace
